// Whether the advert plug-in has reported its initialisation. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class MoPubSdkState { BeforeInit = 0, AfterInit = 1 };

}  // namespace corvalin
