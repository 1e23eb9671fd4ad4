// The room queue's video item, the privacy levels and the rooms client's named placeholders.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/di/Injected.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "rooms/client/GrpcConnection.h"
#include "rooms/client/MessagingClient.h"
#include "rooms/client/Room.h"
#include "rooms/client/RoomMembers.h"
#include "rooms/model/IRoomMembers.h"
#include "rooms/model/PrivacyLevel.h"
#include "rooms/model/SharedVideoItemDescription.h"
#include "rooms/ui/ChatComponent.h"
#include "rooms/ui/RoomNameStep.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

// Assigns the fields directly instead of going through SetSchemeId, so tests of the setter start
// from values it had no part in.
std::unique_ptr<SharedVideoItemDescription> Shared(const std::string& type, const std::string& id) {
    auto item = std::make_unique<SharedVideoItemDescription>();
    item->type = type;
    item->id = id;
    return item;
}

// The text is split at colons and only the first two pieces are kept: "a:b:c" gives type "a" and
// id "b" and reads back as "a:b". Reading is not an exact inverse, since a missing type reads as
// "unknown" while the field itself stays empty.
TEST(SharedVideoItemTest, TheSchemeIdReadsAndWritesTheItemsOwnTypeAndId) {
    struct Case {
        std::string written;
        std::string type, id, reads;
        bool refused = false;
    } cases[] = {
        {"a:b:c", "a", "b", "a:b"},
        {"a:", "a", "", "a:"},
        {":b", "", "b", "unknown:b"},
        {"youtube:abc", "youtube", "abc", "youtube:abc"},
        {"no colon", "x", "y", "x:y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Starting from "x" and "y" shows that a successful write replaces both fields, even with
        // an empty piece, and that a refused one changes neither.
        const auto owned = Shared("x", "y");
        SharedVideoItemDescription& item = *owned;
        if (c.refused) {
            EXPECT_THROW(item.SetSchemeId(c.written), engine::ArgumentOutOfRangeException);
        } else {
            item.SetSchemeId(c.written);
        }
        EXPECT_EQ(item.type, c.type);
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.schemeId(), c.reads);
        // The class declares a type of its own that hides the inherited one. The qualified name is
        // the only way to see that the setter wrote to the former.
        EXPECT_EQ(item.RemoteVideoItemDescription::type, "") << "the inherited type stays unset";
    }
    EXPECT_EQ(SharedVideoItemDescription().schemeId(), "unknown:");
}

// Equality and hash rest on type and id alone, so items that compare equal share a hash. The fixed
// expected values hold only while the hash gives the same result on every platform, which
// std::hash does not promise.
TEST(SharedVideoItemTest, EqualItemsHashEqualByAFixedStringHashAndNeverEqualAnOnlineItem) {
    // 32-bit FNV-1a: "a" is 0xE40C292C; the pair is type * 397 ^ id in wrapping int32.
    struct Case {
        std::string type, id;
        std::int32_t hash;
    } cases[] = {
        {"", "", 0},
        {"", "a", static_cast<std::int32_t>(0xE40C292Cu)},
        {"a", "", -1495541444},
        {"youtube", "abc", -402858483},
    };
    // For type "a" without an id, 0xE40C292C is -468965076 as int32; times 397 it wraps to
    // -1495541444, and the xor with 0 leaves that unchanged.
    for (const Case& c : cases) EXPECT_EQ(Shared(c.type, c.id)->GetHashCode(), c.hash) << c.type << ":" << c.id;

    SharedVideoItemDescription one, other;
    one.SetSchemeId("youtube:abc");
    other.SetSchemeId("youtube:abc");
    // A different title and duration must not affect equality or the hash.
    other.title = "another title";
    other.duration = 5000;
    EXPECT_TRUE(one.Equals(&other));
    // The cast selects the overload taking the base type, which has to reach the same answer as
    // the typed one.
    EXPECT_TRUE(one.Equals(static_cast<const VideoItemDescription*>(&other)));
    EXPECT_EQ(one.GetHashCode(), other.GetHashCode());
    EXPECT_FALSE(one.Equals(static_cast<const SharedVideoItemDescription*>(nullptr)));
    EXPECT_FALSE(Shared("youtube", "ABC")->Equals(&one)) << "ordinal";

    // Carries the same scheme id as the shared item, so only the kind of item can make the two
    // unequal. Both directions are checked to keep Equals symmetric.
    RemoteVideoItemDescription online;
    online.SetSchemeId("youtube:abc");
    EXPECT_FALSE(one.Equals(static_cast<const VideoItemDescription*>(&online)));
    EXPECT_FALSE(online.Equals(&one));
}

// Levels 0 to 3 have fixed texts, of which "InviteOnly" is written without a space. A value
// outside them, such as 7 or -1, is printed as its decimal number.
TEST(PrivacyLevelTest, ThePrettyTextOfEachLevel) {
    struct Case {
        int level;
        const char* text;
    } cases[] = {{0, "Public"}, {1, "Followers"}, {2, "Mutually Following"}, {3, "InviteOnly"}, {7, "7"}, {-1, "-1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(PrivacyLevelExt::ToPrettyString(static_cast<PrivacyLevel>(c.level)), c.text) << c.level;
    }
}

// Adds nothing to the engine fixture; it gives the test a name of its own and the engine that game
// objects need.
class RoomPlaceholdersTest : public testing::EngineTest {};

TEST_F(RoomPlaceholdersTest, ThePlaceholdersAreMadeFromTheContainerAndHoldNoLogic) {
    // Checked at compile time, so a changed base class stops the build rather than failing a run.
    // The last assertion is negative: RoomMembers does not implement IRoomMembers despite the
    // similar name.
    static_assert(std::is_base_of_v<Injected, GrpcConnection>);
    static_assert(std::is_base_of_v<Injected, MessagingClient>);
    static_assert(std::is_base_of_v<Injected, Room>);
    static_assert(!std::is_base_of_v<IRoomMembers, RoomMembers>);
    // Nothing registered: they mark no fields, so making them asks the container for nothing.
    GrpcConnection connection;
    MessagingClient client;
    auto room = std::make_shared<Room>();

    engine::GameObject* object = engine::GameObject::Create("Room");
    auto* step = object->AddComponent<RoomNameStep>();
    step->SetRoom(room);
    auto* chat = object->AddComponent<ChatComponent>();
    // Switching the object off and on again takes both components through a change of activity,
    // after which the step must still hold its room and the chat its initial state.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(step->room(), room);
    EXPECT_FALSE(chat->isListeningForInputMessage());
    EXPECT_EQ(chat->myProfile(), nullptr);
}

}  // namespace
}  // namespace corvalin
