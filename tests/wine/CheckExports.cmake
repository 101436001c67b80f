# cmake -DOBJDUMP=... -DDLL=... [-DEXPORTS=a;b] -P CheckExports.cmake
# A plug-in DLL exports exactly its entry points (EXPORTS, in name order; a VST 2
# DLL main alone) and imports only DLLs of the system: the C and C++ run-times
# are linked in, so nothing needs to ship beside it.
cmake_minimum_required(VERSION 3.20)
if(NOT DEFINED EXPORTS)
  set(EXPORTS main)
endif()
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()

string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" table "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" exports "${table}")
list(TRANSFORM exports REPLACE "^\\[ *[0-9]+\\] " "")
message(STATUS "exports: ${exports}")
if(NOT exports STREQUAL EXPORTS)
  message(FATAL_ERROR "${DLL} must export ${EXPORTS} alone, exports: ${exports}")
endif()

set(system kernel32.dll msvcrt.dll user32.dll gdi32.dll shell32.dll advapi32.dll ole32.dll
  comctl32.dll comdlg32.dll shlwapi.dll msimg32.dll winmm.dll uxtheme.dll ntdll.dll)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
list(TRANSFORM imports REPLACE "^DLL Name: " "")
message(STATUS "imports: ${imports}")
foreach(dll IN LISTS imports)
  string(TOLOWER "${dll}" lower)
  if(NOT lower IN_LIST system)
    message(FATAL_ERROR "${DLL} imports ${dll}, which is not a system DLL")
  endif()
endforeach()
