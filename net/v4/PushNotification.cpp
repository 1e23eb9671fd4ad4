/*
 * Describes push notifications to the JSON mapper and lists the payload types its converter can
 * create. The converter makes the payload first, by the data object's "type"; the payload's own
 * description then decides which keys are kept.
 */
#include "net/v4/PushNotification.h"

namespace corvalin::Data::V4::Generated {

const PushNotification::ConcreteJsonCreationConverter PushNotification::_converter;

const std::vector<PushNotification::ConcreteJsonCreationConverter::Subtype>&
PushNotification::ConcreteJsonCreationConverter::Subtypes() const {
    // The factories name the base pointer as their result, since make_shared alone would give each
    // lambda a different return type.
    static const std::vector<Subtype> subtypes = {
        {"event", [] { return std::shared_ptr<PushNotificationData>(std::make_shared<EventPushNotificationData>()); }},
        {"generic",
         [] { return std::shared_ptr<PushNotificationData>(std::make_shared<GenericPushNotificationData>()); }},
    };
    return subtypes;
}

void EventPushNotificationData::DescribeJson(engine::JsonProperties<EventPushNotificationData>& p) {
    p.Name("EventPushNotificationData").Property("eventId", &EventPushNotificationData::eventId);
}

void PushNotification::DescribeJson(engine::JsonProperties<PushNotification>& p) {
    p.Name("PushNotification").Property("type", &PushNotification::type).Property("data", &PushNotification::data);
}

}  // namespace corvalin::Data::V4::Generated
