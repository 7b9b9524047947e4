# lld (Debian's lld, installed by scripts/deps.sh) links the large test executables
# several times faster than the default linker; without it the default one is used.
# -DSKY_LINKER=bfd keeps the default.
find_program(SKY_LLD ld.lld)
if(SKY_LLD)
  set(SKY_LINKER lld CACHE STRING "Linker passed to the compiler as -fuse-ld (bfd: the compiler's default)")
else()
  set(SKY_LINKER bfd CACHE STRING "Linker passed to the compiler as -fuse-ld (bfd: the compiler's default)")
endif()
if(NOT SKY_LINKER STREQUAL "bfd")
  add_link_options(-fuse-ld=${SKY_LINKER})
endif()
