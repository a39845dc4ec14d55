# Included by arcade_test_dir for the stacking game's tests (target ${name}).
# One file is built optimised and for a CPU with fused multiply-add (x86-64
# needs -mfma; aarch64 always has it), so that its test shows the project's
# flags keep a multiply and an add rounded apart.
if(NOT MSVC)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/lean_built_for_fma.cpp PROPERTIES COMPILE_OPTIONS "-O2;-mfma")
    target_compile_definitions(${name} PRIVATE ARCADE_FMA_TARGET)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/lean_built_for_fma.cpp PROPERTIES COMPILE_OPTIONS "-O2")
    target_compile_definitions(${name} PRIVATE ARCADE_FMA_TARGET)
  endif()
endif()
