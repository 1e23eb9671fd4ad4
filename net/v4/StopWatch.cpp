/*
 * Describes view-time reports to the JSON mapper, with a table that creates either video or
 * article details for the report's `data`. The report's own keys and the details' keys are
 * described apart, and the converter joins them by making the details record while the report is
 * being read.
 */
#include "net/v4/StopWatch.h"

namespace corvalin::Data::V4::Generated {

const StopWatch::ConcreteJsonCreationConverter StopWatch::_converter;

const std::vector<StopWatch::ConcreteJsonCreationConverter::Subtype>&
StopWatch::ConcreteJsonCreationConverter::Subtypes() const {
    // Function-local, so the table exists by the time the first lookup asks for it, whatever the
    // order of static initialisation.
    static const std::vector<Subtype> subtypes = {
        {"video", [] { return std::shared_ptr<StopWatchData>(std::make_shared<VideoStopWatchData>()); }},
        {"article", [] { return std::shared_ptr<StopWatchData>(std::make_shared<ArticleStopWatchData>()); }},
    };
    return subtypes;
}

// positionMs is a 32-bit count here, unlike the 64-bit one of Comment: it ends at 2,147,483,647
// ms, just under 25 days.
void VideoStopWatchData::DescribeJson(engine::JsonProperties<VideoStopWatchData>& p) {
    p.Name("VideoStopWatchData")
        .Property("height", &VideoStopWatchData::height)
        .Property("width", &VideoStopWatchData::width)
        .Property("quality", &VideoStopWatchData::quality)
        .Property("volume", &VideoStopWatchData::volume)
        .Property("isPlaying", &VideoStopWatchData::isPlaying)
        .Property("positionMs", &VideoStopWatchData::positionMs);
}

void ArticleStopWatchData::DescribeJson(engine::JsonProperties<ArticleStopWatchData>& p) {
    p.Name("ArticleStopWatchData")
        .Property("scrollPosition", &ArticleStopWatchData::scrollPosition)
        .Property("isReadabilityOn", &ArticleStopWatchData::isReadabilityOn);
}

// `type` is stored as read and may differ from the "type" inside `data`, which alone decides the
// details record.
void StopWatch::DescribeJson(engine::JsonProperties<StopWatch>& p) {
    p.Name("StopWatch")
        .Property("resourceId", &StopWatch::resourceId)
        .Property("viewTimeMs", &StopWatch::viewTimeMs)
        .Property("data", &StopWatch::data)
        .Property("type", &StopWatch::type);
}

}  // namespace corvalin::Data::V4::Generated
