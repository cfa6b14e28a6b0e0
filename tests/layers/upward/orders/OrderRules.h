// The order rules, a layer above the amount engine.
