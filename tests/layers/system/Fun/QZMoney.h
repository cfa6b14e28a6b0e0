// The money functions, a library of their own.
