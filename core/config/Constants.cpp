/*
 * Defines the three page addresses as constant pointers taken straight from the build settings, so
 * they cannot be reassigned at run time.
 */
#include "core/config/Constants.h"

#include "dice/BuildSettings.h"

namespace Zidavo::Client {

const char* const Constants::privacyPolicyURL = Dice::BuildSettings::PrivacyPolicyUrl;
const char* const Constants::termsOfServiceURL = Dice::BuildSettings::TermsOfServiceUrl;
const char* const Constants::customerSupportURL = Dice::BuildSettings::CustomerSupportUrl;

}  // namespace Zidavo::Client
