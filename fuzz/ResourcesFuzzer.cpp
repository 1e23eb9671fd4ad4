// A resource list body of the maker's API and its elements as the catalogue readers take them:
// the bridge's list reader (which reports a bad element as an absent list), the resource and ranked
// item readers of the resources client, the by-name filler of an online item, and the decks reply
// conversion. Owners are taken out of the decks first: an owner is asked for over the network,
// which the harness has none of. Per element the only failures allowed are the engine's own
// exceptions.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "net/api/DecksApiProviderV4.h"
#include "net/api/ZoltApiProvider.h"
#include "sources/common/ServerApiBridge.h"
#include "sources/items/RemoteVideoItemDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    std::optional<engine::JSONNode> parsed = engine::JSONNode::TryParse(fuzzsupport::Text(data, size));
    if (!parsed) return 0;
    const engine::JSONNode& body = *parsed;

    auto items = corvalin::ServerApiBridge::ParseResources(body);
    if (items) {
        for (const auto& item : *items) fuzzsupport::FuzzCheck(item != nullptr, "a read list holds no null item");
    }

    std::vector<engine::JSONNode> elements = body.IsArray() ? body.Children() : std::vector<engine::JSONNode>{body};
    for (const engine::JSONNode& element : elements) {
        fuzzsupport::Tolerating([&] { (void)corvalin::ZoltApiProvider::ParseResource(element); });
        fuzzsupport::Tolerating([&] { (void)corvalin::ZoltApiProvider::ReadItem(element); });
        if (element.IsObject()) {
            corvalin::RemoteVideoItemDescription item;
            fuzzsupport::Tolerating([&] { item.FillByName(*element.raw()); });
        }
    }

    if (parsed->IsArray()) {
        for (engine::JSONNode deck : parsed->Children()) {
            if (deck.IsObject()) deck.Set("owner", nullptr);
        }
    }
    auto provider = std::make_shared<corvalin::DecksApiProviderV4>(nullptr);
    provider->ParseV2DecksToV4(*parsed).Then([](const auto&) {}, [](const std::exception_ptr&) {});
    return 0;
}
