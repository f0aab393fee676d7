/* A small shared library for the module-file tests: one export to find after loading, and enough
 * data that it spans several segments like the real modules do. */
static const char kText[4096] = "module file test";

const char* ModuleFileTestProbe(void) { return kText; }
