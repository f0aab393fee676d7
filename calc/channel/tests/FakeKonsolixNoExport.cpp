// A library under the bracket library's name without its calc export.

extern "C" __attribute__((visibility("default"))) int konsolix_version() { return 1; }
