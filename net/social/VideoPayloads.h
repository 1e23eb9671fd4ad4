// The one writer of the watched video's description into a post's payload table, shared by the
// social facade (title, icon, source) and the account clients' base (resourceid, title, icon, the
// Facebook owner keys): the item's texts as verbatim JSON strings (a title with commas stays one
// text), the playback snapshot, then the stream's quality and size when a stream is given. A key
// the table holds already fails with engine::ArgumentException, naming it. Any thread (pure).
#pragma once

#include <initializer_list>

#include "core/util/Table.h"

namespace corvalin {

class RemoteVideoItemDescription;
class VideoStream;
struct PlayingInfo;

class VideoPayloads {
public:
    // Throws engine::ArgumentException naming the first of `keys` that the table holds.
    static void RequireAbsent(const Table& table, std::initializer_list<const char*> keys);
    // Adds the key, failing as RequireAbsent does.
    static void Add(Table& table, const char* key, TableValue value);
    // "title" and "icon" of the item, the snapshot, then the stream (when not null).
    static void Write(Table& table, const RemoteVideoItemDescription& item, const VideoStream* stream,
                      const PlayingInfo& playingInfo);
};

}  // namespace corvalin
