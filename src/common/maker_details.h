#pragma once
// The maker's contact details the windows show (start window, help text, the modem page's
// tooltip). Deployment data: a release for a given maker puts its own values here.
namespace Maker {
inline constexpr const char16_t* CompanyName = u"Korbelmatik GmbH";
inline constexpr const char16_t* Street = u"Industriestraße 1";
inline constexpr const char16_t* Town = u"D-00000 Musterstadt";
inline constexpr const char16_t* Phone = u"+49 (0)000 0000-0";
inline constexpr const char16_t* Fax = u" +49 (0)000 0000-99";
// The maker's own service modem.
inline constexpr const char16_t* ServiceModem = u"+49 (0)000 0000-55";
}
