// Declarations of the Java side's messages, for headers that only name them (the messages
// themselves are in proto/AndroidMessages.h).
#pragma once

namespace com::corvalin::image_gallery::data {
// Each declaration must sit in the namespace protoc derives from the schema's package and use the
// generated class name; otherwise the alias below would name a separate type that is never
// defined.
class BucketInfoData;
class BucketInfoDataList;
class ImageInfoData;
class ImageInfoDataList;
}  // namespace com::corvalin::image_gallery::data

namespace com::corvalin::local_video::data {
// Until the generated header is included these types are incomplete: pointers, references and
// function declarations compile, but creating one, calling a member or taking its size does not.
class LocalVideoFileMetadata;
class LocalVideoFileData;
class LocalVideoFileDataList;
class RecognizerResult;
}  // namespace com::corvalin::local_video::data

namespace com::corvalin::android_core::external_applications {
// A message renamed in its schema has to be renamed here and in its alias below.
class AppItem;
class AppItemList;
}  // namespace com::corvalin::android_core::external_applications

namespace corvalin {

using AppItem = com::corvalin::android_core::external_applications::AppItem;
using AppItemList = com::corvalin::android_core::external_applications::AppItemList;
using BucketInfoData = com::corvalin::image_gallery::data::BucketInfoData;
using BucketInfoDataList = com::corvalin::image_gallery::data::BucketInfoDataList;
using ImageInfoData = com::corvalin::image_gallery::data::ImageInfoData;
using ImageInfoDataList = com::corvalin::image_gallery::data::ImageInfoDataList;
using LocalVideoFileMetadata = com::corvalin::local_video::data::LocalVideoFileMetadata;
using LocalVideoFileData = com::corvalin::local_video::data::LocalVideoFileData;
using LocalVideoFileDataList = com::corvalin::local_video::data::LocalVideoFileDataList;
using RecognizerResult = com::corvalin::local_video::data::RecognizerResult;

}  // namespace corvalin
