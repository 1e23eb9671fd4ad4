// LeakSanitizer hook of ui_tests: libgooglepinyin does not free part of its dictionaries when the
// decoder closes; the pinyin candidate tests open it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgooglepinyin.so\n"; }
