/*
 * Turns the type detector's verdict into the display settings of a video item: two switches map
 * the stereo and spherical numbers, and AddRecognizerResult writes their results to the item
 * together with the panoramic flag.
 */
#include "gallery/localvideo/RecognizerResultExtensions.h"

#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "proto/AndroidMessages.h"

namespace corvalin {

StereoVideoType RecognizerResultExtensions::ToStereoVideoType(const RecognizerResult& result) {
    switch (result.stereomode()) {
        case RecognizerResult::VERTICAL: return StereoVideoType::VerticalStereo;
        case RecognizerResult::HORIZONTAL: return StereoVideoType::HorizontalStereo;
        default: return StereoVideoType::Mono;
    }
}

SphericalType RecognizerResultExtensions::ToSphericalType(const RecognizerResult& result) {
    switch (result.sphericalmode()) {
        case RecognizerResult::ST270: return SphericalType::ST270;
        case RecognizerResult::ST180: return SphericalType::ST180;
        // There is no failure path: a number without a case of its own still yields a sphere, so
        // callers need not check the verdict first.
        default: return SphericalType::ST360;
    }
}

void RecognizerResultExtensions::AddRecognizerResult(LocalVideoItemDescription& description,
                                                     const RecognizerResult& result) {
    description.isPanoramic = result.ispanoramic();
    description.stereoMode = ToStereoVideoType(result);
    description.sphericalType = ToSphericalType(result);
}

}  // namespace corvalin
