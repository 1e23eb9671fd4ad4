/*
 * Sends social requests for the host's api commands and prints the replies as "api NAME: ..."
 * lines. Each command makes its own facade over the networking manager it is given. Feed, events
 * and profile ask once; follow and comment send a second request from the first one's callback, to
 * show the state afterwards; bookmark runs a longer chain. The callbacks hold the facade by shared
 * pointer but the host by reference, so the host must outlive pending replies. A failure callback
 * prints its line and starts no further request.
 */
#include "app/SocialApiDemo.h"

#include "app/DesktopHost.h"
#include "engine/kernel/Exceptions.h"
#include "net/records/BookmarkItem.h"
#include "net/records/FeedItem.h"
#include "net/records/SocialEventItem.h"
#include "net/social/SocialApi.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin::host {
namespace {

constexpr int PAGE_SIZE = 10;

// Only the page word follows its number: 12 items on 1 page gives "12 items, 1 page".
std::string Counted(std::size_t count, const char* what, int pageCount) {
    return std::to_string(count) + " " + what + ", " + std::to_string(pageCount) + (pageCount == 1 ? " page" : " pages");
}

// The event panels' line for the event; an event whose line cannot be made shows why.
std::string EventLine(SocialEventItem& event) {
    // Caught for each event, so one that throws costs only its own line and the rest of the list
    // is still printed.
    try {
        switch (event.Type) {
            case SocialEventType::Follow: return event.GetFollowStatus();
            case SocialEventType::Friendship: return event.GetFriendshipStatus();
            case SocialEventType::Achievement: return event.GetAchievementStatus();
            case SocialEventType::Comment: return event.GetCommentStatus();
            case SocialEventType::Reaction: return event.GetReactionStatus();
            case SocialEventType::PublicDeckApproval: return "a public deck approved";
            // Unknown kinds, and values outside the enumerators listed, end at the line after the
            // switch.
            case SocialEventType::Unknown: break;
        }
        return "(an event of a kind this app does not show)";
    } catch (...) {
        return "(no line: " + engine::Clip(engine::Message(std::current_exception()), 200) + ")";
    }
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// The facade stays alive in the callbacks until one of them has run.
std::shared_ptr<SocialApi> Facade(const std::shared_ptr<INetworkingManager>& networking) {
    return std::make_shared<SocialApi>(networking);
}

// The name is the command's and not the request's: when the followers request inside the follow
// command fails, it also prints "api follow failed". The captured facade lives at least as long as
// this callback.
SocialApi::Failure Failed(DesktopHost& host, const std::string& name, const std::shared_ptr<SocialApi>& api) {
    return [&host, name, api](const std::string& failure) {
        host.Print("api " + name + " failed: " + engine::Clip(failure, 200));
    };
}

// The item a post describes: the host has no player, so only the id is known.
std::shared_ptr<RemoteVideoItemDescription> ItemOf(const std::string& resourceId) {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    // An id without a colon has no scheme part, and the item is then passed on with no id set.
    if (resourceId.find(':') != std::string::npos) item->SetSchemeId(resourceId);
    return item;
}

}  // namespace

// The unnamed string is unused; it gives this function the same signature as the commands that
// take an argument.
void ApiFeed(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string&) {
    auto api = Facade(networking);
    api->RequestFeed(
        [&host, api](const SocialApi::List<FeedItem>& items, int pageCount) {
            host.Print("api feed: " + Counted(items.size(), "items", pageCount));
            for (const auto& item : items) {
                // A missing title or video id prints as empty text, so the brackets stay in place.
                host.Print("api feed:   " + item->title.value_or("") + " [" + item->videoId.value_or("") + "], " +
                           std::to_string(item->reactionCount) + " reactions, " +
                           std::to_string(item->connections.size()) + " friends watched");
            }
        },
        "", std::nullopt, "", "", "", 0, PAGE_SIZE, Failed(host, "feed", api));
}

void ApiEvents(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string&) {
    auto api = Facade(networking);
    api->RequestEvents(
        [&host, api](const SocialApi::List<SocialEventItem>& events, int pageCount) {
            host.Print("api events: " + Counted(events.size(), "events", pageCount));
            for (const auto& event : events) host.Print("api events:   " + EventLine(*event));
        },
        SocialEventKind::Public, "", "-created_ts", "", "", 0, PAGE_SIZE, Failed(host, "events", api));
}

void ApiProfile(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string& userId) {
    auto api = Facade(networking);
    api->RequestProfile(
        [&host, api](const std::shared_ptr<ProfileItem>& profile) {
            std::string line = "api profile: " + profile->userName + " (" + profile->firstName + " " +
                               profile->lastName + ")";
            // The order matters: one's own profile shows no relationship flags, and when no
            // relationships were received the line ends after the name, so unknown flags are not
            // shown as "no".
            if (profile->isOwnProfile) {
                line += ", own profile";
            } else if (profile->isRelationshipsReceived) {
                line += ", following: " + YesNo(profile->isFollowing) + ", follower: " + YesNo(profile->isFollower) +
                        ", top friend: " + YesNo(profile->isTopFriend);
            }
            host.Print(line);
        },
        userId, "", Failed(host, "profile", api));
}

void ApiFollow(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string& userId) {
    auto api = Facade(networking);
    api->RequestFollow(
        [&host, api, userId] {
            host.Print("api follow: now following " + userId);
            // Asked only from the success callback, so the count is requested after the follow was
            // answered. The number printed is the length of the list received.
            api->RequestFollowers(
                [&host, api, userId](const SocialApi::List<ProfileItem>& users, int) {
                    host.Print("api follow: " + userId + " has " + std::to_string(users.size()) + " followers");
                },
                userId, "", "", "", -1, 0, Failed(host, "follow", api));
        },
        userId, FollowRequestKind::Follow, Failed(host, "follow", api));
}

void ApiBookmark(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking,
                 const std::string& resourceId) {
    // The steps are defined from last to first, because each lambda copies the steps it leads to.
    // The copies travel in the pending callbacks, so the chain goes on after this function has
    // returned. The order of running is check, add, check, list, remove, check.
    auto api = Facade(networking);
    auto failed = Failed(host, "bookmark", api);
    // Prints the state, then runs the next step whatever the state was; an empty function ends the
    // chain.
    auto check = [&host, api, resourceId, failed](std::function<void()> next) {
        api->RequestCheckBookmark(
            [&host, next](bool bookmarked) {
                host.Print(std::string("api bookmark: ") + (bookmarked ? "bookmarked" : "not bookmarked"));
                if (next) next();
            },
            resourceId, failed);
    };
    auto remove = [&host, api, resourceId, failed, check] {
        api->RequestRemoveBookmark(
            [&host, check](bool) {
                host.Print("api bookmark: removed");
                check(nullptr);
            },
            resourceId, failed);
    };
    auto list = [&host, api, failed, remove] {
        api->RequestBookmarks(
            [&host, remove](const SocialApi::List<BookmarkItem>& bookmarks, int pageCount) {
                host.Print("api bookmark: " + Counted(bookmarks.size(), "bookmarks", pageCount));
                for (const auto& bookmark : bookmarks) {
                    host.Print("api bookmark:   " + bookmark->Title + " [" + bookmark->SchemeId + "]");
                }
                // Removal waits until the list is printed, so the list is requested while the
                // bookmark has not yet been removed by this command.
                remove();
            },
            "", "", "", 0, PAGE_SIZE, failed);
    };
    auto add = [&host, api, resourceId, failed, check, list] {
        api->RequestAddBookmark(
            [&host, check, list](bool added) {
                host.Print(std::string("api bookmark: ") + (added ? "added" : "not added"));
                // Goes on even after "not added"; the check then prints what the service holds.
                check(list);
            },
            resourceId, *ItemOf(resourceId), std::nullopt, PlayingInfo(), failed);
    };
    // The first check does not decide anything: an id that was already bookmarked is added again
    // and removed at the end like a new one.
    check(add);
}

void ApiComment(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string& argument) {
    // Splits at the first blank only, so the text may hold more: "vimeo:1 so good" gives the id
    // "vimeo:1" and the text "so good".
    std::size_t blank = argument.find(' ');
    if (blank == std::string::npos) return host.Print("api comment needs a resource id and a text");
    std::string resourceId = argument.substr(0, blank);
    std::string text = argument.substr(blank + 1);
    auto api = Facade(networking);
    api->RequestComposeComment(
        [&host, api, resourceId](bool sent) {
            host.Print(std::string("api comment: ") + (sent ? "sent" : "refused"));
            // The comments are requested after a refusal too, which shows the thread as it stands
            // either way.
            api->RequestComments(
                [&host, api](const SocialApi::List<CommentModel>& comments, std::int64_t) {
                    // The empty test must come first, since back() on an empty list is undefined.
                    // "The last" is the final entry in the order received.
                    host.Print("api comment: " + std::to_string(comments.size()) + " comments, the last: " +
                               (comments.empty() ? "" : comments.back()->message));
                },
                resourceId, "", "", "", "", 0, 50, Failed(host, "comment", api));
        },
        resourceId, text, "", *ItemOf(resourceId), std::nullopt, PlayingInfo(), Failed(host, "comment", api));
}

}  // namespace corvalin::host
