// View-time reports of the fourth API generation. StopWatch's readers know one creation converter,
// for its `data`: the data object's own "type" ("video", "article"), not the report's. The player
// reports view time in the older form; these records describe the generation's documents.
// Any thread: plain values.
#pragma once

#include "core/util/JsonCreationConverter.h"
#include "net/v4/RecordTypes.h"

namespace corvalin::Data::V4::Generated {

struct StopWatchData : engine::JsonPolymorphic {
    static void DescribeJson(engine::JsonProperties<StopWatchData>& p) { p.Name("StopWatchData"); }
};

struct VideoStopWatchData : engine::JsonSubtype<VideoStopWatchData, StopWatchData>,
                            engine::JsonReadable<VideoStopWatchData> {
    std::int32_t height = 0;
    std::int32_t width = 0;
    Text quality;
    double volume = 0;
    bool isPlaying = false;
    std::int32_t positionMs = 0;
    static void DescribeJson(engine::JsonProperties<VideoStopWatchData>& p);
};

struct ArticleStopWatchData : engine::JsonSubtype<ArticleStopWatchData, StopWatchData>,
                              engine::JsonReadable<ArticleStopWatchData> {
    double scrollPosition = 0;
    bool isReadabilityOn = false;
    static void DescribeJson(engine::JsonProperties<ArticleStopWatchData>& p);
};

struct StopWatch : engine::JsonReadable<StopWatch> {
    Text resourceId;
    std::int32_t viewTimeMs = 0;
    std::shared_ptr<StopWatchData> data;
    Text type;

    class ConcreteJsonCreationConverter : public TypeKeyedCreationConverter<StopWatchData> {
    protected:
        const std::vector<Subtype>& Subtypes() const override;
    };
    static const ConcreteJsonCreationConverter _converter;

    static std::vector<const engine::JsonConverter*> ReaderConverters() { return {&_converter}; }
    static void DescribeJson(engine::JsonProperties<StopWatch>& p);
};

}  // namespace corvalin::Data::V4::Generated
