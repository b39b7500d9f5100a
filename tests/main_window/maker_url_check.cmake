# cmake -DURL=<address> -P maker_url_check.cmake: runs the configure-time check on one address.
include(${CMAKE_CURRENT_LIST_DIR}/../../main_window/maker_url.cmake)
trilines_check_maker_url("${URL}")
