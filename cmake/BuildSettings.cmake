# Build-time settings of the app, compiled into one generated header (movara/BuildSettings.h).
# Nothing is read from the environment or the command line at run time.

set(MOVARA_CHANNEL_SERVER_URL "http://channels.movaratv.example/movaratvserver"
    CACHE STRING "The channel server's list URL: plain http, path /movaratvserver, no query; the default port unless a test server needs another")

if(NOT MOVARA_CHANNEL_SERVER_URL MATCHES "^http://[A-Za-z0-9.-]+(:[1-9][0-9]*)?/movaratvserver$")
  message(FATAL_ERROR "MOVARA_CHANNEL_SERVER_URL must be http://<host>[:<port>]/movaratvserver, got ${MOVARA_CHANNEL_SERVER_URL}")
endif()

set(MOVARA_STORE_PAGE_URL "https://play.google.com/store/apps/details?id=tv.movara.android"
    CACHE STRING "The store page of the app's Android edition: https, the store's web host, /store/apps/details, one id item")

if(NOT MOVARA_STORE_PAGE_URL MATCHES "^https://play\\.google\\.com/store/apps/details\\?id=[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "MOVARA_STORE_PAGE_URL must be https://play.google.com/store/apps/details?id=<package>, got ${MOVARA_STORE_PAGE_URL}")
endif()

set(MOVARA_FEEDBACK_ADDRESS "feedback@movaratv.example"
    CACHE STRING "The maker's feedback address, the one recipient of the feedback mail")
if(NOT MOVARA_FEEDBACK_ADDRESS MATCHES "^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]+$")
  message(FATAL_ERROR "MOVARA_FEEDBACK_ADDRESS must be a plain mail address, got ${MOVARA_FEEDBACK_ADDRESS}")
endif()

set(MOVARA_ANALYTICS_KEY "MOVARATV0APPKEY00001"
    CACHE STRING "The analytics application key: 20 upper-case letters and digits")
if(NOT MOVARA_ANALYTICS_KEY MATCHES "^[A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9][A-Z0-9]$")
  message(FATAL_ERROR "MOVARA_ANALYTICS_KEY must be 20 upper-case letters and digits, got ${MOVARA_ANALYTICS_KEY}")
endif()

set(MOVARA_BANNER_AD_UNIT_ID "a0123456789abcd"
    CACHE STRING "The banner ad unit identifier: the letter a and 14 lower-case hexadecimal digits")
if(NOT MOVARA_BANNER_AD_UNIT_ID MATCHES "^a[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
  message(FATAL_ERROR "MOVARA_BANNER_AD_UNIT_ID must be a and 14 lower-case hex digits, got ${MOVARA_BANNER_AD_UNIT_ID}")
endif()

# The two servers outside the system. Empty means that nothing is sent there: no usage
# reports leave the machine and every ad fetch fails at once.
set(MOVARA_AD_SERVER_URL ""
    CACHE STRING "The OpenRTB 2.5 bid endpoint (https), or empty for no ads")
set(MOVARA_TRACKER_URL ""
    CACHE STRING "The Matomo tracking endpoint (https://<host>/matomo.php), or empty for no usage reports")
set(MOVARA_TRACKER_SITE_ID ""
    CACHE STRING "The Matomo site id (a positive integer), or empty for no usage reports")
foreach(url MOVARA_AD_SERVER_URL MOVARA_TRACKER_URL)
  if(NOT ${url} STREQUAL "" AND NOT ${url} MATCHES "^https?://[^/?#]+(/[^?#]*)?$")
    message(FATAL_ERROR "${url} must be an http(s) URL without query, got ${${url}}")
  endif()
endforeach()
if(NOT MOVARA_TRACKER_SITE_ID STREQUAL "" AND NOT MOVARA_TRACKER_SITE_ID MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "MOVARA_TRACKER_SITE_ID must be a positive integer, got ${MOVARA_TRACKER_SITE_ID}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/../config/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/movara/BuildSettings.h @ONLY)

add_library(movara_settings INTERFACE)
target_include_directories(movara_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
