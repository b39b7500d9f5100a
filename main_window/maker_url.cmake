# The maker's web page goes into the window description (XML) and into the program as a C
# string, and the desktop opens it in a browser: only an http:// or https:// address of plain
# URL characters will do.
function(trilines_check_maker_url url)
    if(NOT url MATCHES "^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[-A-Za-z0-9._~:/?#@!&*+,=%]*)?$")
        message(FATAL_ERROR "TRILINES_MAKER_URL must be an http:// or https:// URL of plain URL "
            "characters, such as https://www.example.org/; it is \"${url}\"")
    endif()
endfunction()
