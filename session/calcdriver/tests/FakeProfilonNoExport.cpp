// A library that loads but has no calc export.
extern "C" int ankorade_fake_profilon_present() { return 1; }
