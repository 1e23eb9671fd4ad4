// Push notifications of the fourth API generation. PushNotification's readers know one creation
// converter, for its `data`: "event" or "generic" (exact). The app reads none; the records describe
// the generation's documents. Any thread: plain values.
#pragma once

#include "core/util/JsonCreationConverter.h"
#include "net/v4/RecordTypes.h"

namespace corvalin::Data::V4::Generated {

struct PushNotificationData : engine::JsonPolymorphic {
    static void DescribeJson(engine::JsonProperties<PushNotificationData>& p) { p.Name("PushNotificationData"); }
};

struct EventPushNotificationData : engine::JsonSubtype<EventPushNotificationData, PushNotificationData>,
                                   engine::JsonReadable<EventPushNotificationData> {
    Text eventId;
    static void DescribeJson(engine::JsonProperties<EventPushNotificationData>& p);
};

// No properties; readers neither: every key of its object is ignored.
struct GenericPushNotificationData : engine::JsonSubtype<GenericPushNotificationData, PushNotificationData> {
    static void DescribeJson(engine::JsonProperties<GenericPushNotificationData>& p) {
        p.Name("GenericPushNotificationData");
    }
};

struct PushNotification : engine::JsonReadable<PushNotification> {
    Text type;
    std::shared_ptr<PushNotificationData> data;

    class ConcreteJsonCreationConverter : public TypeKeyedCreationConverter<PushNotificationData> {
    protected:
        const std::vector<Subtype>& Subtypes() const override;
    };
    static const ConcreteJsonCreationConverter _converter;

    static std::vector<const engine::JsonConverter*> ReaderConverters() { return {&_converter}; }
    static void DescribeJson(engine::JsonProperties<PushNotification>& p);
};

}  // namespace corvalin::Data::V4::Generated
