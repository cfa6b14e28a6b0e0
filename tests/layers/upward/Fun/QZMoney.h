// The money functions, which the engine may use.
