# Each subsystem folder gives at most two static libraries:
#   <folder>        widget-free code (Qt Core + Sql only; with the option GUI also Qt Gui, for a model
#                   that keeps fonts and pictures, never Widgets)
#   <folder>_forms  forms: units named ufm*, Qt* or *Form*, linking Qt Widgets
# A folder's library links the libraries of the folders named after LINKS, and no other: a file may
# include headers of its own folder and of the folders its library reaches through these links
# (scripts/verifica-camadas.sh checks it). A folder's forms library links its own library, app_forms
# and the forms libraries of the folders named after FORMS.
# GDVORN_FOLDERS lists the folders in the order they were declared; GDVORN_CORE_LIBS and GDVORN_FORM_LIBS
# every library made (the program links them all).
set(GDVORN_FOLDERS "")
set(GDVORN_CORE_LIBS "")
set(GDVORN_FORM_LIBS "")

function(gdvorn_folder_libraries folder)
  cmake_parse_arguments(ARG "GUI" "" "LINKS;FORMS" ${ARGN})
  string(REPLACE "/" "_" target ${folder})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
  set(core "")
  set(forms "")
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME)
    if(name MATCHES "^(ufm|Qt)|Form")
      list(APPEND forms ${src})
    else()
      list(APPEND core ${src})
    endif()
  endforeach()
  set(links "")
  foreach(linked IN LISTS ARG_LINKS)
    string(REPLACE "/" "_" linked_target ${linked})
    list(APPEND links ${linked_target})
  endforeach()
  set(core_libs ${GDVORN_CORE_LIBS})
  set(form_libs ${GDVORN_FORM_LIBS})
  if(core)
    add_library(${target} STATIC ${core})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${links} Qt6::Core Qt6::Sql ZLIB::ZLIB SQLite::SQLite3)
    gdvorn_unity(${target})
    if(ARG_GUI)
      target_link_libraries(${target} PUBLIC Qt6::Gui)
      gdvorn_precompiled_headers(${target} gui)
    else()
      gdvorn_precompiled_headers(${target} core)
    endif()
    list(APPEND core_libs ${target})
  endif()
  if(forms AND GDVORN_FORMS)
    set(form_links "")
    if(core)
      list(APPEND form_links ${target})
    endif()
    if(NOT target STREQUAL "app")
      list(APPEND form_links app_forms)
    endif()
    foreach(linked IN LISTS ARG_FORMS)
      string(REPLACE "/" "_" linked_target ${linked})
      list(APPEND form_links ${linked_target}_forms)
    endforeach()
    add_library(${target}_forms STATIC ${forms})
    target_include_directories(${target}_forms PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target}_forms PUBLIC ${form_links} Qt6::Widgets Qt6::Network Qt6::PrintSupport)
    gdvorn_precompiled_headers(${target}_forms forms)
    gdvorn_unity(${target}_forms)
    list(APPEND form_libs ${target}_forms)
  endif()
  set(folders ${GDVORN_FOLDERS})
  list(APPEND folders ${folder})
  set(GDVORN_FOLDERS ${folders} PARENT_SCOPE)
  set(GDVORN_CORE_LIBS ${core_libs} PARENT_SCOPE)
  set(GDVORN_FORM_LIBS ${form_libs} PARENT_SCOPE)
endfunction()

# Sets `out` to TRUE when library `target` is `wanted` or links it, directly or through other libraries.
function(gdvorn_reaches target wanted out)
  set(found FALSE)
  if(target STREQUAL wanted)
    set(found TRUE)
  elseif(TARGET ${target} AND NOT target MATCHES "::")
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(linked IN LISTS links)
      gdvorn_reaches(${linked} ${wanted} reached)
      if(reached)
        set(found TRUE)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Sets `out` to the libraries of the program's headers that `source` includes ("folder/Name.h": the
# library of that folder, or its forms library for a form's header).
function(gdvorn_included_libraries source out)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"/]+\\.h\"")
  set(libs "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)/([^\"/]+)\\.h\".*$" "\\1;\\2" parts "${line}")
    list(GET parts 0 folder)
    list(GET parts 1 name)
    if(NOT folder IN_LIST GDVORN_FOLDERS)
      continue()
    endif()
    string(REPLACE "/" "_" lib ${folder})
    if(name MATCHES "^(ufm|Qt)|Form")
      set(lib ${lib}_forms)
    endif()
    list(APPEND libs ${lib})
  endforeach()
  list(REMOVE_DUPLICATES libs)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# Precompiled headers: the Qt modules are parsed once for each kind of target, not once for each file.
# A kind is the set of Qt modules its targets are built with (their macros decide what a module header
# brings in): core (Core, Sql), gui (and Gui), forms (and Widgets, Network, PrintSupport), and for the
# tests test-core and test-gui, which add QtTest (a test of forms has none: tests/CMakeLists.txt). The first
# target of a kind builds the header and the others reuse it, so every target of a kind must be built with
# the same options and macros (CMake's -Winvalid-pch, an error with warnings as errors, says so where one is
# not).
set(GDVORN_PCH_core <QtCore> <QtSql>)
set(GDVORN_PCH_gui <QtCore> <QtSql> <QtGui>)
set(GDVORN_PCH_forms <QtCore> <QtSql> <QtGui> <QtWidgets>)
set(GDVORN_PCH_test-core <QtCore> <QtSql> <QtTest>)
set(GDVORN_PCH_test-gui <QtCore> <QtSql> <QtGui> <QtTest>)

function(gdvorn_precompiled_headers target kind)
  get_property(carrier GLOBAL PROPERTY GDVORN_PCH_CARRIER_${kind})
  if(carrier)
    target_precompile_headers(${target} REUSE_FROM ${carrier})
  else()
    target_precompile_headers(${target} PRIVATE ${GDVORN_PCH_${kind}})
    set_property(GLOBAL PROPERTY GDVORN_PCH_CARRIER_${kind} ${target})
  endif()
endfunction()

# With GDVORN_UNITY a library is compiled a few files at a time in one translation unit: the Qt templates its
# files share are instantiated and generated once per batch instead of once per file (the CI builds, from a
# clean tree). Names a file keeps to itself (static, unnamed namespace) must therefore differ between the files
# of one batch: a file whose names repeat another's is named by gdvorn_unity_apart and compiled on its own.
function(gdvorn_unity target)
  if(GDVORN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# The files of `folder` (named after it) that a unity build compiles on their own.
function(gdvorn_unity_apart folder)
  foreach(file IN LISTS ARGN)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${folder}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
