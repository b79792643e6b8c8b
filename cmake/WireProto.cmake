# The libprotobuf-generated code of tests/wire/proto/*.proto, for the wire
# cross-check tests and the wire benchmark (an independent encoder to compare
# bytes and speed with):
#
#   include(WireProto)
#   dice_wire_proto(wire_tests)
#
# The generated headers are included as "tests/wire/proto/<name>.pb.h".
find_package(Protobuf REQUIRED)

# The generated code is built once, into the library wire_check_proto, and
# linked by every target that asks for it (the tests and the benchmark may
# both be configured in one build).
function(dice_wire_proto target)
  if(NOT TARGET wire_check_proto)
    set(proto_dir ${PROJECT_SOURCE_DIR}/tests/wire/proto)
    set(out_dir ${PROJECT_BINARY_DIR}/generated)
    file(GLOB protos CONFIGURE_DEPENDS ${proto_dir}/*.proto)
    set(generated)
    foreach(proto IN LISTS protos)
      get_filename_component(name ${proto} NAME_WE)
      set(cc ${out_dir}/tests/wire/proto/${name}.pb.cc)
      set(h ${out_dir}/tests/wire/proto/${name}.pb.h)
      add_custom_command(
        OUTPUT ${cc} ${h}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND protobuf::protoc --proto_path=${PROJECT_SOURCE_DIR} --cpp_out=${out_dir} ${proto}
        DEPENDS ${proto} protobuf::protoc
        COMMENT "protoc ${name}.proto"
        VERBATIM)
      list(APPEND generated ${cc})
    endforeach()
    add_library(wire_check_proto STATIC ${generated})
    target_include_directories(wire_check_proto PUBLIC ${out_dir})
    target_compile_definitions(wire_check_proto PUBLIC DICE_WIRE_PROTO=1)
    target_link_libraries(wire_check_proto PUBLIC protobuf::libprotobuf)
    # Generated code is not ours to warn about.
    target_compile_options(wire_check_proto PRIVATE -w)
  endif()
  target_link_libraries(${target} PRIVATE wire_check_proto)
endfunction()
