#pragma once
// The three-part version number of the app and of the features' minimum
// versions: major.minor.revision, compared part by part.
//
//   ClientVersion v("4.24");        // 4.24.0 (missing parts keep 0)
//   v >= ClientVersion(4, 24);      // true
//   v.VersionString();              // "4.24.0"
//
// A plain value: it lives in core (not with the feature service) because the
// app configuration holds the app's own version as one.
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace Duvevoze::Common {

class ClientVersion {
public:
    ClientVersion() = default;
    // Parses (see SetVersionString); throws FormatException for a part that is not a number.
    explicit ClientVersion(std::string_view versionString);
    ClientVersion(int major, int minor) : _major(major), _minor(minor) {}
    ClientVersion(int major, int minor, int revision) : _major(major), _minor(minor), _revision(revision) {}

    static const ClientVersion MinValue;

    int MajorVersion() const { return _major; }
    int MinorVersion() const { return _minor; }
    int Revision() const { return _revision; }
    void SetMajorVersion(int v) { _major = v; }
    void SetMinorVersion(int v) { _minor = v; }
    void SetRevision(int v) { _revision = v; }

    // Always three parts, e.g. "4.22.0".
    std::string VersionString() const;
    // An empty text changes nothing. Otherwise the first three "."-separated
    // parts become major, minor and revision in order; missing parts keep
    // their value and parts after the third are ignored. A part that is not a
    // decimal integer throws FormatException (the fields are left unchanged).
    void SetVersionString(std::string_view text);
    std::string ToString() const { return VersionString(); }

    int CompareTo(const ClientVersion& other) const;
    bool Equals(const ClientVersion& other) const { return CompareTo(other) == 0; }
    // ((major * 397) ^ minor) * 397 ^ revision, in 32-bit arithmetic.
    int GetHashCode() const;

    friend bool operator==(const ClientVersion& a, const ClientVersion& b) { return a.Equals(b); }
    friend std::strong_ordering operator<=>(const ClientVersion& a, const ClientVersion& b) {
        return a.CompareTo(b) <=> 0;
    }

private:
    int _major = 0;
    int _minor = 0;
    int _revision = 0;
};

}  // namespace Duvevoze::Common

template <>
struct std::hash<Duvevoze::Common::ClientVersion> {
    std::size_t operator()(const Duvevoze::Common::ClientVersion& v) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(v.GetHashCode()));
    }
};
