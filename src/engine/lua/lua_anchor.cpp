// Defines one global integer, initialized to zero, with external linkage.
int ombrix_lua_anchor = 0;
