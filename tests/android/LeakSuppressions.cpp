// LeakSanitizer hook of android_tests: libgooglepinyin does not free part of its dictionaries when
// the decoder is closed (its own allocations in DictTrie::load_dict and UserDict::load); those
// leaks are the library's, not ours, and are suppressed by library name only.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgooglepinyin.so\n"; }
