// One comment of the photo-sharing service: on a port, a slide and one of its comment points.
// The same reading rules as the port records (see PortInfo.h). Read-only, shared. Any thread: plain
// values.
#pragma once

#include <memory>
#include <string>

#include "engine/json/JsonMapper.h"

namespace corvalin {

namespace Vimbla {
class UserInfo;
}

class CommentInfo : public engine::JsonReadable<CommentInfo> {
public:
    const std::string& Id() const { return _id; }
    const std::string& PortId() const { return _portId; }
    const std::string& SlideId() const { return _slideId; }
    const std::string& PointId() const { return _pointId; }
    const std::string& Text() const { return _text; }
    // As the service writes it; held as text.
    const std::string& CreatedAt() const { return _createdAt; }
    const std::shared_ptr<Vimbla::UserInfo>& Author() const { return _author; }
    static void DescribeJson(engine::JsonProperties<CommentInfo>& p);

private:
    std::string _id;
    std::string _portId;
    std::string _slideId;
    std::string _pointId;
    std::string _text;
    std::string _createdAt;
    std::shared_ptr<Vimbla::UserInfo> _author;
};

}  // namespace corvalin
