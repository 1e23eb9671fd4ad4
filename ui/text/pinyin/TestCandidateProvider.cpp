/*
 * Supplies the fixed words, index 0 being the list the first request picks.
 */
#include "ui/text/pinyin/TestCandidateProvider.h"

namespace corvalin {

const std::array<std::vector<std::string>, 2> TestCandidateProvider::Lists = {
    std::vector<std::string>{"你好", "你们", "我", "是", "中国", "朋友"},
    std::vector<std::string>{"谢谢", "再见", "早上好", "晚安", "欢迎"},
};

}  // namespace corvalin
