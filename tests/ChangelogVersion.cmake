# Checks that the changelog has an entry for the project's version:
#   cmake -D CHANGELOG=... -D NAME=... -D VERSION=... -P ChangelogVersion.cmake
file(STRINGS "${CHANGELOG}" entries REGEX "^${NAME} \\(")
string(REPLACE "." "\\." version "${VERSION}")
list(FILTER entries INCLUDE REGEX "^${NAME} \\(${version}\\) ")
if(NOT entries)
    message(FATAL_ERROR "${CHANGELOG} has no entry for ${NAME} ${VERSION}")
endif()
