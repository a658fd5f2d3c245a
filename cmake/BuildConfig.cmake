# The build constants of the app, in one place. Changing one builds another app.
set(WIEGENWACHT_EDITION "AD" CACHE STRING "Edition: FULL, LITE or AD")
set_property(CACHE WIEGENWACHT_EDITION PROPERTY STRINGS FULL LITE AD)
set(WIEGENWACHT_ANDROID_SHOP "1" CACHE STRING "Android store: 1 = Google Play, anything else = Amazon Appstore")
set(WIEGENWACHT_APP_ID "morvanta.wiegenwacht" CACHE STRING "Store package id of the FULL edition")
set(WIEGENWACHT_APPLE_ID "1583920417" CACHE STRING "Numeric Apple id of the FULL edition")
set(WIEGENWACHT_AD_APPLE_ID "1583920593" CACHE STRING "Numeric Apple id of the AD edition")

if(NOT WIEGENWACHT_EDITION MATCHES "^(FULL|LITE|AD)$")
  message(FATAL_ERROR "WIEGENWACHT_EDITION must be FULL, LITE or AD, not '${WIEGENWACHT_EDITION}'")
endif()
# The AD edition's package id is the FULL one followed by ".ad"; this app has no LITE edition.
set(WIEGENWACHT_AD_ID "${WIEGENWACHT_APP_ID}.ad")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildConfig.cpp.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.cpp @ONLY)
