# Build-time settings of the app, compiled into one generated header (movara/BuildSettings.h).
# Nothing is read from the environment or the command line at run time.

# A setting: a cache string whose value must match the pattern, else the configuration stops
# with what was expected. OPTIONAL lets the value also be empty.
function(movara_setting name default doc pattern expected)
  cmake_parse_arguments(PARSE_ARGV 5 setting "OPTIONAL" "" "")
  set(${name} "${default}" CACHE STRING "${doc}")
  set(value "${${name}}")
  if(setting_OPTIONAL AND value STREQUAL "")
    return()
  endif()
  if(NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${name} must be ${expected}, got ${value}")
  endif()
endfunction()

movara_setting(MOVARA_CHANNEL_SERVER_URL "http://channels.movaratv.example/movaratvserver"
  "The channel server's list URL: plain http, path /movaratvserver, no query; the default port unless a test server needs another"
  "^http://[A-Za-z0-9.-]+(:[1-9][0-9]*)?/movaratvserver$" "http://<host>[:<port>]/movaratvserver")

movara_setting(MOVARA_STORE_PAGE_URL "https://play.google.com/store/apps/details?id=tv.movara.android"
  "The store page of the app's Android edition: https, the store's web host, /store/apps/details, one id item"
  "^https://play\\.google\\.com/store/apps/details\\?id=[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$"
  "https://play.google.com/store/apps/details?id=<package>")

movara_setting(MOVARA_FEEDBACK_ADDRESS "feedback@movaratv.example"
  "The maker's feedback address, the one recipient of the feedback mail"
  "^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]+$" "a plain mail address")

# CMake's regular expressions have no repetition counts.
string(REPEAT "[A-Z0-9]" 20 key_characters)
movara_setting(MOVARA_ANALYTICS_KEY "MOVARATV0APPKEY00001"
  "The analytics application key: 20 upper-case letters and digits"
  "^${key_characters}$" "20 upper-case letters and digits")

string(REPEAT "[0-9a-f]" 14 hex_digits)
movara_setting(MOVARA_BANNER_AD_UNIT_ID "a0123456789abcd"
  "The banner ad unit identifier: the letter a and 14 lower-case hexadecimal digits"
  "^a${hex_digits}$" "a and 14 lower-case hex digits")

# The two servers outside the system. Empty means that nothing is sent there: no usage
# reports leave the machine and every ad fetch fails at once.
set(web_url "^https?://[^/?#]+(/[^?#]*)?$")
movara_setting(MOVARA_AD_SERVER_URL ""
  "The OpenRTB 2.5 bid endpoint (https), or empty for no ads"
  "${web_url}" "an http(s) URL without query" OPTIONAL)
movara_setting(MOVARA_TRACKER_URL ""
  "The Matomo tracking endpoint (https://<host>/matomo.php), or empty for no usage reports"
  "${web_url}" "an http(s) URL without query" OPTIONAL)
movara_setting(MOVARA_TRACKER_SITE_ID ""
  "The Matomo site id (a positive integer), or empty for no usage reports"
  "^[1-9][0-9]*$" "a positive integer" OPTIONAL)

configure_file(${CMAKE_CURRENT_LIST_DIR}/../config/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/movara/BuildSettings.h @ONLY)

add_library(movara_settings INTERFACE)
target_include_directories(movara_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
