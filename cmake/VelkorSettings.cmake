# Project settings, generated into one table from CMake cache values.

set(VELKOR_SETTING_VERSION "${PROJECT_VERSION}" CACHE STRING "application/config/version: the three-part build label servers compare")
set(VELKOR_SETTING_SERVER_URL "" CACHE STRING "velkor/server_url: the public game server's address")
set(VELKOR_SETTING_BETA_WSS "" CACHE STRING "velkor/beta_wss: socket address of the beta editions")
set(VELKOR_SETTING_ZORNA_WSS "" CACHE STRING "velkor/zorna_wss: socket address of the main-store edition")
set(VELKOR_SETTING_BETA_UPDATES "" CACHE STRING "velkor/beta_updates: base address of beta update files")
set(VELKOR_SETTING_ANDROID_VERSION_CODE "0" CACHE STRING "velkor/android_version_code: the Android package's version code")
set(VELKOR_SETTING_PUBLIC_HOST "" CACHE STRING "velkor/public_host: host name of the public game server")
set(VELKOR_SETTING_PUBLIC_ALIASES "" CACHE STRING "velkor/public_aliases: comma-separated other names of the public game server (alternate form, bare domain)")
set(VELKOR_SETTING_ZORNA_VERIFY_URL "" CACHE STRING "velkor/zorna_verify_url: the store's https address that verifies launcher grants")
