#pragma once

#include "records/model/TypeList.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Common {

using UserRecordTypes = RecordModel::TypeList<
    UserDto, UserPicture, UserInfo, UserGetResponse, V3UserGetResponse, UserUpdateRequest, UserUpdateResponse,
    UserPictureUpdatedEvent, DemographicInfo, GeoLocation, ImageUpload, GameCenterUpdateRequest,
    EquippedVanityItems, EquipVanityItemRequest, DeviceUserDto, UserLoginResponse, GameCenterAuthRequest,
    UserLoginRequest, UserCreateRequest, AutoLoginMatchedUserDto, AutoLoginResponse, OpenRequest, OpenResponse,
    GooglePlayGamesRequest>;

using UserEnumTypes = RecordModel::TypeList<PlayerType, SsoType>;

}  // namespace Duvevoze::Common
