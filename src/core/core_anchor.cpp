// Defines one global integer with external linkage, initialised to zero.
int ombrix_core_anchor = 0;
