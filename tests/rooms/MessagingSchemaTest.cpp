// The messaging service's schema on the generated classes: the wire bytes the client relies on,
// undeclared fields dropped on every parse, merging, the JSON diagnostic text, the descriptors the
// generator embeds and the two services.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "proto/MessagingMessages.h"
#include "proto/health.grpc.pb.h"
#include "proto/messaging.grpc.pb.h"

namespace corvalin::messaging {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;

// Checks both directions against fixed bytes. A round trip alone would still pass if writer and
// reader changed together, while the literal bytes catch a renumbered or retyped field.
TEST(MessagingSchemaTest, MessagesWriteTheseBytesAndReadThemBack) {
    struct Case {
        const char* what;
        // Returns the base type, so that one table can hold different message classes.
        std::function<std::unique_ptr<Message>()> make;
        Bytes bytes;
    };
    // In these bytes a key is the field number times 8 plus the wire type. 0x2A is 42 = 5 * 8 + 2,
    // so field 5 with a length, and the 0x00 after it is that length. An empty oneof message is
    // thus still written, which is how a join event without content reaches the other side.
    const Case cases[] = {
        {"an empty join event", [] {
             auto event = std::make_unique<RoomEvent>();
             event->mutable_joinevent();
             return event;
         }, {0x2A, 0x00}},
        {"a cursor at x 1, enabled", [] {
             // 0x08 is field 1 as a varint and 0x20 is field 4 as a varint, each followed by the
             // value 1. Fields left at their defaults add no bytes.
             auto cursor = std::make_unique<CursorMessage>();
             cursor->set_x(1);
             cursor->set_enable(true);
             return cursor;
         }, {0x08, 0x01, 0x20, 0x01}},
        {"a rooms page of 20", [] {
             // 0x10 is field 2 as a varint, and 20 is 0x14.
             auto request = std::make_unique<GetRoomsListRequest>();
             request->set_limit(20);
             return request;
         }, {0x10, 0x14}},
        {"a raw message without a case", [] { return std::make_unique<RawMessage>(); }, {}},
        {"a raw message with an empty text", [] {
             // A plain proto3 string that is empty would not be written. As a oneof member it has
             // presence, so key 0x12 (field 2) and length 0 go out and tell this message from one
             // without a case.
             auto raw = std::make_unique<RawMessage>();
             raw->set_textmessage("");
             return raw;
         }, {0x12, 0x00}},
        {"an event with author, time and payload", [] {
             // Fields go out by number: 0x08 0x03 is the timestamp, 0x12 opens the author with 3
             // bytes (0x0A, length 1, 'u'), and 0x3A opens field 7, the raw event, also with 3
             // bytes.
             auto event = std::make_unique<RoomEvent>();
             event->set_timestamp(3);
             event->mutable_author()->set_userid("u");
             event->mutable_rawevent()->set_rawmessage("p");
             return event;
         }, {0x08, 0x03, 0x12, 0x03, 0x0A, 0x01, 'u', 0x3A, 0x03, 0x0A, 0x01, 'p'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Message> message = c.make();
        EXPECT_EQ(Serialize(*message), c.bytes);
        // New() makes an empty message of the same concrete type, so the loop can parse without
        // knowing the class.
        std::unique_ptr<Message> back(message->New());
        ParseInto(*back, c.bytes);
        EXPECT_TRUE(Equals(*back, *message));
        EXPECT_EQ(Hash(*back), Hash(*message));
    }
    // Reads the presence-only encodings once more through the typed Parse, to pin down which case
    // they select.
    const auto join = Parse<RoomEvent>(Bytes{0x2A, 0x00});
    EXPECT_EQ(join.event_case(), RoomEvent::kJoinEvent);
    EXPECT_EQ(Parse<RawMessage>(Bytes{0x12, 0x00}).message_case(), RawMessage::kTextMessage);
}

// Each case is parsed and written again, and the second form shows what survived. Protobuf's C++
// parser normally keeps unknown fields and writes them back, so their absence from the output
// proves that Parse drops them.
TEST(MessagingSchemaTest, ParsingKeepsTheLastOneofMemberMergesMessagesAndDropsUndeclaredFields) {
    struct Case {
        const char* what;
        Bytes read;
        Bytes writtenAgain;
    };
    // 0x18 is field 3 and 0x48 is field 9, neither of them declared where it stands. The author
    // emptied that way is still present and is written as 0x12 0x00. 0x0A is field 1 with a length
    // where the timestamp expects a varint, so the mismatch counts as an unknown field. For the
    // author read twice, 3 bytes of user id and 2 bytes of provider merge into one message of 5.
    const Case cases[] = {
        {"fields 5 then 7: the raw event wins", {0x2A, 0x00, 0x3A, 0x00}, {0x3A, 0x00}},
        {"field 3 is skipped and not kept", {0x18, 0x01, 0x2A, 0x00}, {0x2A, 0x00}},
        {"a numbered field inside the author", {0x12, 0x02, 0x48, 0x01}, {0x12, 0x00}},
        {"the timestamp sent as bytes", {0x0A, 0x01, 0x07}, {}},
        {"the author read twice merges",
         {0x12, 0x03, 0x0A, 0x01, 'a', 0x12, 0x02, 0x10, 0x01},
         {0x12, 0x05, 0x0A, 0x01, 'a', 0x10, 0x01}},
        {"the same oneof member read twice merges",
         {0x3A, 0x03, 0x0A, 0x01, 'x', 0x3A, 0x00},
         {0x3A, 0x03, 0x0A, 0x01, 'x'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto event = Parse<RoomEvent>(c.read);
        EXPECT_EQ(Serialize(event), c.writtenAgain);
    }
    // Picks the author case by its position, so reordering the table means changing this index
    // too.
    const auto merged = Parse<RoomEvent>(cases[4].read);
    EXPECT_EQ(merged.author().userid(), "a");
    EXPECT_EQ(merged.author().provider(), UserInfo::CORVALIN);

    // Merging a stream over a held message: the later oneof member replaces the case.
    auto event = Parse<RoomEvent>(Bytes{0x08, 0x05, 0x2A, 0x00});
    // 0x32 is field 6, the part event, which replaces the held join event. 0x20 0x01 is field 4,
    // undeclared and therefore dropped in a merge as well. The timestamp is missing from the
    // stream and keeps its 5.
    MergeFrom(event, Bytes{0x32, 0x00, 0x20, 0x01});
    EXPECT_EQ(event.timestamp(), 5);
    EXPECT_EQ(event.event_case(), RoomEvent::kPartEvent);
    EXPECT_EQ(Serialize(event), (Bytes{0x08, 0x05, 0x32, 0x00}));
    // A number outside an enumeration is kept as that number.
    EXPECT_EQ(Parse<UserInfo>(Bytes{0x10, 0x07}).provider(), 7);

    // The author announces 5 bytes but only one follows.
    EXPECT_THROW(Parse<RoomEvent>(Bytes{0x12, 0x05, 0x0A}), InvalidProtocolBufferException);
    // A key without the length that must come after it. Truncated input has to throw in a merge
    // just as in a parse.
    EXPECT_THROW(MergeFrom(event, Bytes{0x3A}), InvalidProtocolBufferException);
}

// Reaches the message types through their file descriptors instead of naming them, so a message
// added to one of these files is tested without a new line here; only the totals at the end need
// changing.
TEST(MessagingSchemaTest, NoBytesGiveEveryMessageAtItsDefaults) {
    int messages = 0, enums = 0;
    // One message per file is enough to get at its descriptor. The file that declares only the
    // service has no message and nothing to add.
    for (const FileDescriptor* file : {UserInfo::descriptor()->file(), RoomEvent::descriptor()->file(),
                                       RawMessage::descriptor()->file(), RoomInfo::descriptor()->file(),
                                       GetRoomsListRequest::descriptor()->file(),
                                       HealthCheckRequest::descriptor()->file()}) {
        enums += file->enum_type_count();
        // message_type_count covers top-level messages only, and the enumerations nested directly
        // in them are added one by one.
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor* type = file->message_type(i);
            ++messages;
            enums += type->enum_type_count();
            // The prototype belongs to the factory and must not be changed or freed. New() returns
            // a separate message that the unique_ptr owns.
            std::unique_ptr<Message> message(
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
            ParseInto(*message, Bytes{});
            std::vector<const google::protobuf::FieldDescriptor*> set;
            // ListFields reports only fields that are set, so an empty list means that parsing no
            // bytes left the message at its defaults.
            message->GetReflection()->ListFields(*message, &set);
            EXPECT_TRUE(set.empty()) << type->full_name();
            // A oneof without a case gives a null descriptor.
            for (int o = 0; o < type->oneof_decl_count(); ++o) {
                EXPECT_EQ(message->GetReflection()->GetOneofFieldDescriptor(*message, type->oneof_decl(o)), nullptr);
            }
        }
    }
    // By file the messages are 1 + 7 + 4 + 8 + 2 + 2 = 24. Two of the four enumerations, RoomType
    // and RoomPrivacy, are top-level; the other two sit inside messages.
    EXPECT_EQ(messages, 24);
    EXPECT_EQ(enums, 4);

    RoomEvent none;
    EXPECT_EQ(none.event_case(), RoomEvent::EVENT_NOT_SET);
    EXPECT_FALSE(none.has_author());
    EXPECT_EQ(RawMessage().textmessage(), "") << "a text member reads empty unless it is the case";
    RawMessage cursor;
    // Merely asking for the mutable member selects the case, even though no field in it is set.
    // clear_message then undoes the whole oneof.
    cursor.mutable_cursormessage();
    cursor.clear_message();
    EXPECT_EQ(cursor.message_case(), RawMessage::MESSAGE_NOT_SET);
    RoomEvent unset;
    unset.mutable_partevent();
    // Handing over a null pointer clears the oneof instead of storing a selected but missing
    // member.
    unset.set_allocated_partevent(nullptr);
    EXPECT_EQ(unset.event_case(), RoomEvent::EVENT_NOT_SET) << "setting a message member to nothing";
}

TEST(MessagingSchemaTest, EqualityIsFieldByFieldAndTheDiagnosticTextIsProto3Json) {
    RoomEvent join, part;
    join.mutable_joinevent();
    part.mutable_partevent();
    EXPECT_FALSE(Equals(join, part)) << "same empty value, other case";
    EXPECT_FALSE(Equals(join, RoomEvent()));
    EXPECT_FALSE(Equals(JoinEvent(), PartEvent())) << "other message types";
    GetRoomsListResponse page;
    page.add_roomsids("b");
    page.add_roomsids("a");
    GetRoomsListResponse reversed;
    reversed.add_roomsids("a");
    reversed.add_roomsids("b");
    EXPECT_FALSE(Equals(page, reversed)) << "repeated fields in order";

    page.set_totalcount(2);
    join.set_timestamp(5);
    // The provider needs a non-zero value to appear in the text below, since a field at its zero
    // default is left out.
    join.mutable_author()->set_provider(UserInfo::CORVALIN);
    CursorMessage cursor;
    cursor.set_x(1);
    cursor.set_enable(true);
    // In proto3 JSON 64-bit integers are quoted and 32-bit ones are not, hence "2" and "5" but a
    // bare 1 for x. Enumerations go by name, and a present empty message prints as {} while unset
    // fields are omitted.
    EXPECT_EQ(ToDiagnosticString(page), R"({"roomsIds":["b","a"],"totalCount":"2"})");
    EXPECT_EQ(ToDiagnosticString(join), R"({"timestamp":"5","author":{"provider":"CORVALIN"},"joinEvent":{}})");
    EXPECT_EQ(ToDiagnosticString(cursor), R"({"x":1,"enable":true})");
    EXPECT_EQ(ToDiagnosticString(RawMessage()), "{}");
}

// Any schema change, be it a name, a number, an import or the declaration order, alters the
// embedded descriptor. The table below then has to follow together with the .proto file.
TEST(MessagingSchemaTest, DescriptorsAreTheGeneratorsWithTheirImportsAndDeclarationOrder) {
    using Table = google::protobuf::internal::DescriptorTable;
    struct File {
        const Table* embedded;  // the generator's serialised descriptor
        const FileDescriptor* file;
        const char* name;
        // In the order of the import statements, which the comparison respects.
        std::vector<std::string> imports;
        std::vector<std::string> declared;  // messages, then top-level enums
        // Length in bytes of the serialised descriptor, checked against both the copied proto and
        // the embedded array.
        std::size_t size;
    };
    const File files[] = {
        {&descriptor_table_user_5finfo_2eproto, UserInfo::descriptor()->file(), "user_info.proto", {}, {"UserInfo"},
         187},
        {&descriptor_table_events_2eproto, RoomEvent::descriptor()->file(), "events.proto", {"user_info.proto"},
         {"SubscribeRoomRequest", "PublishRawEventRequest", "PublishRawEventResponse", "RoomEvent", "JoinEvent",
          "PartEvent", "RawEvent"}, 516},
        {&descriptor_table_raw_5fevent_2eproto, RawMessage::descriptor()->file(), "raw_event.proto", {},
         {"RawMessage", "VideoInfo", "VideoStateMessage", "CursorMessage"}, 460},
        {&descriptor_table_room_5finfo_2eproto, RoomInfo::descriptor()->file(), "room_info.proto", {"user_info.proto"},
         {"CreateRoomRequest", "CreateRoomResponse", "UpdateWhitelistRequest", "UpdateWhitelistResponse",
          "GetRoomInfoRequest", "GetRoomInfoResponse", "RoomInfo", "ImageData", "RoomType", "RoomPrivacy"}, 807},
        {&descriptor_table_rooms_5flist_2eproto, GetRoomsListRequest::descriptor()->file(), "rooms_list.proto", {},
         {"GetRoomsListRequest", "GetRoomsListResponse"}, 160},
        {&descriptor_table_health_2eproto, HealthCheckRequest::descriptor()->file(), "health.proto", {},
         {"HealthCheckRequest", "HealthCheckResponse"}, 336},
        // messaging.proto declares no message: naming its table links its descriptor into the program.
        {&descriptor_table_messaging_2eproto,
         google::protobuf::DescriptorPool::generated_pool()->FindFileByName("messaging.proto"), "messaging.proto",
         {"events.proto", "room_info.proto", "rooms_list.proto"}, {}, 710},
    };
    for (const File& f : files) {
        // FindFileByName returns null for a file that is not registered, so this has to stop the
        // test before the pointer is used.
        ASSERT_NE(f.file, nullptr) << f.name;
        SCOPED_TRACE(f.name);
        google::protobuf::FileDescriptorProto proto;
        f.file->CopyTo(&proto);  // what the generator embeds: no source information, no JSON names
        EXPECT_EQ(proto.name(), f.name);
        EXPECT_EQ(proto.package(), "corvalin.messaging");
        EXPECT_EQ(proto.syntax(), "proto3");
        EXPECT_FALSE(proto.has_options());
        EXPECT_EQ(std::vector<std::string>(proto.dependency().begin(), proto.dependency().end()), f.imports);
        // Only top-level declarations are collected. The provider enumeration inside UserInfo, for
        // one, does not appear in the list.
        std::vector<std::string> declared;
        for (const auto& message : proto.message_type()) declared.push_back(message.name());
        for (const auto& enumeration : proto.enum_type()) declared.push_back(enumeration.name());
        EXPECT_EQ(declared, f.declared);
        EXPECT_EQ(proto.ByteSizeLong(), f.size);
        // This must be an ASSERT and come before the next line, which reads f.size bytes from the
        // embedded array and would run past its end if the array were shorter.
        ASSERT_EQ(static_cast<std::size_t>(f.embedded->size), f.size);
        EXPECT_EQ(std::string(f.embedded->descriptor, f.size), proto.SerializeAsString());
    }
    // Indexes count from 0 in declaration order: RoomEvent is the fourth message of its file and
    // GetRoomInfoResponse the sixth.
    EXPECT_EQ(RoomEvent::descriptor()->index(), 3);
    EXPECT_EQ(GetRoomInfoResponse::descriptor()->index(), 5);
    const auto* rooms = GetRoomsListResponse::descriptor()->FindFieldByNumber(1);
    // The field is already declared in camel case, so its JSON name comes out identical.
    EXPECT_EQ(rooms->name(), "roomsIds");
    EXPECT_EQ(rooms->json_name(), "roomsIds");
    const auto* event = RoomEvent::descriptor()->FindOneofByName("event");
    ASSERT_NE(event, nullptr);
    // The oneof starts at field 5 and its third member is field 7, the numbers behind 0x2A and
    // 0x3A in the byte tables above.
    EXPECT_EQ(event->field(0)->number(), 5);
    EXPECT_EQ(event->field(2)->number(), 7);
    // Number 3 is a gap in RoomEvent, which the skipped-field case of the parsing test depends on.
    EXPECT_EQ(RoomEvent::descriptor()->FindFieldByNumber(3), nullptr);
    EXPECT_EQ(RawMessage::descriptor()->FindOneofByName("message")->field(0)->number(), 2);
}

TEST(MessagingSchemaTest, TheServicesHaveTheirFullNamesMethodsAndOneServerStream) {
    EXPECT_STREQ(Messaging::service_full_name(), "corvalin.messaging.Messaging");
    EXPECT_STREQ(Health::service_full_name(), "corvalin.messaging.Health");
    struct Method {
        std::string name, request, reply;
        // Defaults to false, so only the streaming row has to state it.
        bool serverStreaming = false;
    };
    const std::vector<Method> messaging = {
        {"CreateRoom", "CreateRoomRequest", "CreateRoomResponse"},
        {"UpdateWhitelist", "UpdateWhitelistRequest", "UpdateWhitelistResponse"},
        {"GetRoomInfo", "GetRoomInfoRequest", "GetRoomInfoResponse"},
        {"GetRoomsList", "GetRoomsListRequest", "GetRoomsListResponse"},
        {"SubscribeRoomEvents", "SubscribeRoomRequest", "RoomEvent", true},
        {"PublishRawEvent", "PublishRawEventRequest", "PublishRawEventResponse"},
    };
    const std::vector<Method> health = {{"Check", "HealthCheckRequest", "HealthCheckResponse"}};
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    // A braced list needs a single element type. std::pair deduces const char* for both names
    // although the literals differ in length, so the two pairs match.
    for (const auto& [service, methods] : {std::pair{"corvalin.messaging.Messaging", messaging},
                                           std::pair{"corvalin.messaging.Health", health}}) {
        const auto* descriptor = pool->FindServiceByName(service);
        ASSERT_NE(descriptor, nullptr) << service;
        // Guards the indexing of methods below: with more methods in the descriptor than in the
        // table, the loop would read past the vector. The loop also fixes the declaration order.
        ASSERT_EQ(descriptor->method_count(), static_cast<int>(methods.size()));
        for (int i = 0; i < descriptor->method_count(); ++i) {
            const auto* method = descriptor->method(i);
            EXPECT_EQ(method->name(), methods[i].name);
            EXPECT_EQ(method->input_type()->name(), methods[i].request);
            EXPECT_EQ(method->output_type()->name(), methods[i].reply);
            EXPECT_EQ(method->server_streaming(), methods[i].serverStreaming) << method->name();
            EXPECT_FALSE(method->client_streaming());
        }
    }
}

}  // namespace
}  // namespace corvalin::messaging
