// A body of the fourth API generation as the typed JSON mapper reads it: every record the
// generation's paths answer with is read from the input, as one object and as an array of them,
// with the record's own creation converters. The only failures allowed are the engine's own
// exceptions (text that is not JSON, a value of the wrong kind, an unknown subtype, too deep).
#include <string>

#include "engine/kernel/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "net/v4/Comment.h"
#include "net/v4/Deck.h"
#include "net/v4/Event.h"
#include "net/v4/PushNotification.h"
#include "net/v4/Resource.h"
#include "net/v4/Source.h"
#include "net/v4/StopWatch.h"
#include "net/v4/User.h"

namespace {

using namespace corvalin::Data::V4::Generated;

template <typename T>
void ReadBoth(std::string_view text) {
    try {
        (void)T::Parse(text);
    } catch (const engine::Exception&) {
    }
    try {
        (void)T::ParseItems(text);
    } catch (const engine::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    const std::string_view text = fuzzsupport::Text(data, size);
    ReadBoth<Resource>(text);
    ReadBoth<ResourceStats>(text);
    ReadBoth<ResourceSocialData>(text);
    ReadBoth<User>(text);
    ReadBoth<UserInfo>(text);
    ReadBoth<ProfilePrivateInfo>(text);
    ReadBoth<AuthenticationResult>(text);
    ReadBoth<Comment>(text);
    ReadBoth<CommentSocialData>(text);
    ReadBoth<CommentTimelineBlock>(text);
    ReadBoth<Deck>(text);
    ReadBoth<Tag>(text);
    ReadBoth<CollectionParams>(text);
    ReadBoth<PaginationParams>(text);
    ReadBoth<Event>(text);
    ReadBoth<PushNotification>(text);
    ReadBoth<Source>(text);
    ReadBoth<SourceDomain>(text);
    ReadBoth<StopWatch>(text);
    return 0;
}
