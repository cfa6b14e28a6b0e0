// The data-set component, a layer above the money functions.
