// Sanitizer hooks of android_tests: libgooglepinyin does not free part of its dictionaries when the
// decoder is closed (its own allocations in DictTrie::load_dict and UserDict::load), and frees a table
// it made with new[] by a plain delete while it loads them (SpellingTrie::build_ym_info). Neither is
// our code's; the leaks are suppressed by library name only.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgooglepinyin.so\n"; }
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }
