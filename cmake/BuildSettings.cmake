# Build-time settings of the app, compiled into one generated header (movara/BuildSettings.h).
# Nothing is read from the environment or the command line at run time.

set(MOVARA_CHANNEL_SERVER_URL "http://channels.movaratv.example/movaratvserver"
    CACHE STRING "The channel server's list URL: plain http, default port, path /movaratvserver, no query")

if(NOT MOVARA_CHANNEL_SERVER_URL MATCHES "^http://[A-Za-z0-9.-]+/movaratvserver$")
  message(FATAL_ERROR "MOVARA_CHANNEL_SERVER_URL must be http://<host>/movaratvserver, got ${MOVARA_CHANNEL_SERVER_URL}")
endif()

set(MOVARA_STORE_PAGE_URL "https://play.google.com/store/apps/details?id=tv.movara.android"
    CACHE STRING "The store page of the app's Android edition: https, the store's web host, /store/apps/details, one id item")

if(NOT MOVARA_STORE_PAGE_URL MATCHES "^https://play\\.google\\.com/store/apps/details\\?id=[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "MOVARA_STORE_PAGE_URL must be https://play.google.com/store/apps/details?id=<package>, got ${MOVARA_STORE_PAGE_URL}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/../config/BuildSettings.h.in
               ${CMAKE_BINARY_DIR}/generated/movara/BuildSettings.h @ONLY)

add_library(movara_settings INTERFACE)
target_include_directories(movara_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
