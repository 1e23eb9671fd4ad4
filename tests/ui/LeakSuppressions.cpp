// Sanitizer hooks of ui_tests: libgooglepinyin does not free part of its dictionaries when the
// decoder closes, and frees a table it made with new[] by a plain delete while it loads them
// (SpellingTrie::build_ym_info); the pinyin candidate tests open it. Neither is our code's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgooglepinyin.so\n"; }
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }
