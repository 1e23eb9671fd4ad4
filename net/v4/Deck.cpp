/*
 * Tells the JSON mapper which key fills which member of a deck and of the small query records
 * beside it. A deck's description leads on to Source and User, whose full types come from the
 * includes here, as Deck.h only forward-declares them.
 */
#include "net/v4/Deck.h"

#include "net/v4/Source.h"
#include "net/v4/User.h"

namespace corvalin::Data::V4::Generated {

void Deck::DescribeJson(engine::JsonProperties<Deck>& p) {
    p.Name("Deck")
        .Property("id", &Deck::id)
        .Property("title", &Deck::title)
        .Property("description", &Deck::description)
        .Property("owner", &Deck::owner)
        .Property("publicStatus", &Deck::publicStatus)
        .Property("displayMode", &Deck::displayMode)
        .Property("type", &Deck::type)
        .Property("sources", &Deck::sources)
        .Property("categoryId", &Deck::categoryId)
        .Property("isHidden", &Deck::isHidden);
}

void Tag::DescribeJson(engine::JsonProperties<Tag>& p) {
    p.Name("Tag").Property("id", &Tag::id);
}

void CollectionParams::DescribeJson(engine::JsonProperties<CollectionParams>& p) {
    p.Name("CollectionParams").Property("sort", &CollectionParams::sort).Property("filter", &CollectionParams::filter);
}

// The two ways of paging stay independent: page 3 with perPage 20 is not turned into a skip or
// limit. An absent number leaves 0, so it looks the same as a 0 that was sent.
void PaginationParams::DescribeJson(engine::JsonProperties<PaginationParams>& p) {
    p.Name("PaginationParams")
        .Property("skip", &PaginationParams::skip)
        .Property("limit", &PaginationParams::limit)
        .Property("page", &PaginationParams::page)
        .Property("perPage", &PaginationParams::perPage);
}

}  // namespace corvalin::Data::V4::Generated
