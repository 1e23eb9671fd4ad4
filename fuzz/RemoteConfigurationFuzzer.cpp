// The remote configuration as the static content host sends it: loaded through a fetcher that
// answers with the input, read through every switch, then loaded again from the cache file the
// first load wrote. Both loads must read the same switches.
#include <filesystem>
#include <memory>
#include <string>

#include "core/config/PlatformConfiguration.h"
#include "core/config/RemoteConfiguration.h"
#include "fuzz/FuzzSupport.h"
#include "net/fetch/IFetcher.h"

namespace {

class InputFetcher : public corvalin::IFetcher {
public:
    explicit InputFetcher(std::string body) : _body(std::move(body)) {}
    corvalin::FetchResponse Fetch(const corvalin::FetchRequest& request) override {
        return corvalin::FetchResponse(request, _body, 200);
    }

private:
    std::string _body;
};

std::string Switches(const corvalin::RemoteConfiguration& c) {
    std::string flags;
    for (bool flag : {c.YoutubeSafeFilter(), c.CorvalinSafeFilter(), c.EnableYoutubeApp(), c.EnableVimeoApp(),
                      c.EnableYoukuApp(), c.EnableDecks(), c.EnableReactionFilter(), c.EnableZoltSearch(),
                      c.EnableZoltPageLimit(), c.EnableTracking()}) {
        flags += flag ? '1' : '0';
    }
    return flags + " " + std::to_string(c.ZoltPageLimit()) + " " + c.PromoVideoId();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path cache =
        std::filesystem::path(fuzzsupport::DataFolder()) / corvalin::RemoteConfiguration::CACHE_FILE_NAME;
    std::error_code ignored;
    std::filesystem::remove(cache, ignored);
    auto platform = std::make_shared<corvalin::PlatformConfiguration>();
    auto fetcher = std::make_shared<InputFetcher>(std::string(fuzzsupport::Text(data, size)));

    corvalin::RemoteConfiguration fetched(fetcher, platform);
    fetched.LoadNow();
    corvalin::RemoteConfiguration cached(fetcher, platform);
    cached.LoadNow();
    fuzzsupport::FuzzCheck(Switches(fetched) == Switches(cached), "the cached configuration reads as the fetched one");
    return 0;
}
