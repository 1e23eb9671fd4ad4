// Decks of the fourth API generation: a named collection of sources with its owner, and the small
// query records beside it (nothing in the app builds or reads Tag, CollectionParams or
// PaginationParams; they describe the generation's documents). A Deck's readers know no creation
// converter: sources inside it must carry no data object. Any thread: plain values.
#pragma once

#include "net/v4/RecordTypes.h"

namespace corvalin::Data::V4::Generated {

struct Source;
struct User;

struct Deck : engine::JsonReadable<Deck> {
    Text id;  // unique among the user's decks
    Text title;
    Text description;
    std::shared_ptr<User> owner;
    Text publicStatus;
    Text displayMode;
    Text type;
    RecordArray<Source> sources;  // in display order
    Text categoryId;
    bool isHidden = false;
    static void DescribeJson(engine::JsonProperties<Deck>& p);
};

struct Tag : engine::JsonReadable<Tag> {
    Text id;
    static void DescribeJson(engine::JsonProperties<Tag>& p);
};

struct CollectionParams : engine::JsonReadable<CollectionParams> {
    Text sort;
    Text filter;
    static void DescribeJson(engine::JsonProperties<CollectionParams>& p);
};

struct PaginationParams : engine::JsonReadable<PaginationParams> {
    std::int32_t skip = 0;
    std::int32_t limit = 0;
    std::int32_t page = 0;
    std::int32_t perPage = 0;
    static void DescribeJson(engine::JsonProperties<PaginationParams>& p);
};

}  // namespace corvalin::Data::V4::Generated
