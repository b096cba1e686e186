# cmake -DOUT=FILE -DIN="A;B" -P join_files.cmake: writes the files of IN, one after
# the other, to OUT.
set(text "")
foreach(file IN LISTS IN)
  file(READ "${file}" part)
  string(APPEND text "${part}")
endforeach()
file(WRITE "${OUT}" "${text}")
