#pragma once
// The enumerations that describe the device (as the device information
// reports it); the HTTP method of a request is the envelope's
// (records/envelope/HttpMethod.h).

#include <cstdint>

#include "records/envelope/HttpMethod.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {

// The device platform. There are no values 14, 15 or 18 to 99; All stands for
// every platform.
DICE_ENUM(Platform, int32_t,
    (Unknown, 0), (iOS, 1), (Android, 2), (Blackberry, 3), (WindowsPhone, 4), (WindowsCE, 5), (SymbianOS, 6),
    (NokiaOS, 7), (WebOS, 8), (Meego, 9), (Bada, 10), (Windows, 11), (Mac, 12), (Other, 13), (Linux, 16),
    (Facebook, 17), (Server, 100), (All, 999999))

// The kind of build.
DICE_ENUM(BuildType, int32_t, (Unknown, 0), (Debug, 1), (Production, 2), (Internal, 3))

// The platform store through which a purchase was made or in which the app is
// distributed.
DICE_ENUM(PlatformStore, int32_t,
    (Unknown, 0), (AppleAppStore, 1), (GoogleCheckout, 2), (AmazonMarketplace, 3), (Facebook, 4), (Flexion, 5))

// The device's form factor; the content manifest is asked for per form factor
// and fidelity.
DICE_ENUM(FormFactor, int32_t,
    (Unknown, 0), (Smartphone, 1), (FeaturePhone, 2), (Tablet, 3), (PortableMediaPlayer, 4), (Desktop, 5),
    (Console, 6), (Phablet, 7))

// The art fidelity the device gets.
DICE_ENUM(FidelityType, int32_t, (High, 0), (Low, 1), (ExtraHigh, 2))

}  // namespace Duvevoze::Common
