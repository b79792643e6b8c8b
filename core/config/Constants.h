#pragma once
// The web pages the settings, login and lobby screens open in the system
// browser: the maker's privacy policy, terms of service and customer-support
// (contact) pages. They are build settings (cmake/BuildSettings.cmake); a
// build without real ones carries the documented test addresses.
//
//   OpenInBrowser(Constants::privacyPolicyURL);
namespace Zidavo::Client {

struct Constants {
    static const char* const privacyPolicyURL;
    static const char* const termsOfServiceURL;
    static const char* const customerSupportURL;
};

}  // namespace Zidavo::Client
