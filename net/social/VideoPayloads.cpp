/*
 * Writes the snapshot of the playing video into a request's table, with title, icon and
 * source-like single keys going through a check that refuses duplicates.
 */
#include "net/social/VideoPayloads.h"

#include <string>

#include "engine/kernel/Exceptions.h"
#include "media/player/VideoStream.h"
#include "net/social/PlayingInfo.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

// Stops at the first key found and changes nothing in the table.
void VideoPayloads::RequireAbsent(const Table& table, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (table.Contains(key)) {
            throw engine::ArgumentException(std::string("An item with the same key has already been added. Key: ") +
                                            key);
        }
    }
}

// The check runs before the write, so a duplicate leaves the old value intact.
void VideoPayloads::Add(Table& table, const char* key, TableValue value) {
    RequireAbsent(table, {key});
    table[key] = std::move(value);
}

// Writing twice into one table throws at "title".
void VideoPayloads::Write(Table& table, const RemoteVideoItemDescription& item, const VideoStream* stream,
                          const PlayingInfo& playingInfo) {
    Add(table, "title", VerbatimText{item.title});
    Add(table, "icon", VerbatimText{item.icon});
    playingInfo.WriteToPayloads(&table);
    if (stream) stream->WriteToPayloads(table);
}

}  // namespace corvalin
