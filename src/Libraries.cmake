# Which library a file of src/ belongs to, read by src/CMakeLists.txt and by the test
# core_has_no_widgets. Files of the core folders go to tallyhawk_core, except windows and the
# window kit's widgets (fm*/qr*), which go to tallyhawk_ui with all of app/.
set(CORE_DIRS data widgets print clock setup scoring scorecard charts reports interchange safekeeping shell)

# Sets `var` to TRUE when the file (folder/name.ext, relative to src/) is a window file.
function(tallyhawk_is_ui_file rel var)
  get_filename_component(n ${rel} NAME)
  if(n MATCHES "^(fm|qr)[A-Z]")
    set(${var} TRUE PARENT_SCOPE)
  else()
    set(${var} FALSE PARENT_SCOPE)
  endif()
endfunction()
