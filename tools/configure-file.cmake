# configure_file at build time, for a file made by an earlier build step:
#   cmake -DIN=FILE -DOUT=FILE [-DNAME=VALUE...] -P tools/configure-file.cmake
# Fills in @NAME@ with the values given.
configure_file(${IN} ${OUT} @ONLY)
