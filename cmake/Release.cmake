# SPDX-FileCopyrightText: 2026 The rectangle-area developers
# SPDX-License-Identifier: MIT

# Makes the release files of a build, each once, with its format's own tool,
# from one staged install, and lists them in SHA256SUMS beside them:
#   Linux:   NAME-VERSION-SYSTEM.tar.gz (GNU tar and gzip) and
#            NAME_VERSION_ARCH.deb (dpkg-deb)
#   Windows: NAME-VERSION-SYSTEM.zip (Info-ZIP's zip)
# Run by the package target (cmake/Packaging.cmake):
#   cmake -D BUILD=... -D NAME=... -D VERSION=... -D SUMMARY=... -D EPOCH=...
#         -D SYSTEM=... -D WINDOWS=ON|OFF -D MULTIARCH=... -D OBJCOPY=... -D BINDIR=...
#         -P Release.cmake
# The same commit, built with the same tools, gives the same bytes whoever
# packages it, wherever and whenever: nothing in a file below comes from the
# builder's umask, user, clock, time zone or directory order.

# A tool that a release file needs stops the packaging, by its name, before
# any file is made: never a package made without it.
function(require variable program package)
    find_program(${variable} ${program} NO_CACHE)
    if(NOT ${variable})
        message(FATAL_ERROR "package: ${program} is not installed (Debian's ${package}); "
                            "run ./install-build-deps package")
    endif()
    set(${variable} ${${variable}} PARENT_SCOPE)
endfunction()

function(run)
    execute_process(COMMAND ${ARGN} RESULTS_VARIABLE results)
    if(NOT results MATCHES "^0(;0)*$")
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "package: failed: ${command}")
    endif()
endfunction()

# The names of everything under folder, relative to it, sorted: an order
# that no filesystem chooses.
function(sorted_entries folder output)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
    list(SORT entries)
    set(${output} ${entries} PARENT_SCOPE)
endfunction()

# Modes that never follow the builder's umask, folders and programs 0755,
# everything else 0644; then the release's time on every entry.
function(normalise folder)
    run(chmod -R u=rwX,go=rX ${folder})
    sorted_entries(${folder} entries)
    list(TRANSFORM entries PREPEND ${folder}/)
    run(touch -h -d @${EPOCH} ${folder} ${entries})
endfunction()

if(WINDOWS)
    require(zip zip zip)
    # The folder that the .zip unpacks to, installed into directly.
    set(top ${NAME}-${VERSION}-${SYSTEM})
    set(prefix /${top})
else()
    require(tar tar tar)
    require(gzip gzip gzip)
    require(dpkg_deb dpkg-deb dpkg)
    require(dpkg_shlibdeps dpkg-shlibdeps dpkg-dev)
    require(dpkg_architecture dpkg-architecture dpkg-dev)
    set(prefix /usr)
endif()

# SOURCE_DATE_EPOCH where it is set when packaging, else the release's time
# that configure took from the changelog. dpkg-deb dates its ar members with
# it; zip writes DOS times, which are local times, so in UTC.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
if("${EPOCH}" STREQUAL "")
    message(FATAL_ERROR "package: this build has no release date; the Windows release is "
                        "made by the windows preset")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
set(ENV{TZ} UTC)

# The install, staged once, stripped, into a fresh folder. For the .deb the
# staged folder is the package's root as well.
set(stage ${BUILD}/release-stage)
file(REMOVE_RECURSE ${stage})
set(ENV{DESTDIR} ${stage})
run(${CMAKE_COMMAND} --install ${BUILD} --strip --prefix ${prefix} OUTPUT_QUIET)
unset(ENV{DESTDIR})

# No .comment section in the programs, as Debian's dh_strip leaves them: it
# names the compiler's build. Their .note.* sections (the build ID among
# them) stay, as dh_strip leaves those too.
file(GLOB programs ${stage}${prefix}/${BINDIR}/*)
foreach(program IN LISTS programs)
    run(${OBJCOPY} --remove-section=.comment ${program})
endforeach()

if(WINDOWS)
    # The .zip: entries sorted by name, with no extra fields (those hold the
    # builder's uid and gid).
    normalise(${stage})
    set(made ${BUILD}/${top}.zip)
    sorted_entries(${stage} names)
    list(JOIN names "\n" names)
    file(WRITE ${BUILD}/release-names "${names}\n")
    file(REMOVE ${made})
    run(${zip} -q -X -9 -@ ${made} WORKING_DIRECTORY ${stage} INPUT_FILE ${BUILD}/release-names)
    file(REMOVE ${BUILD}/release-names)
else()
    # The .deb's control files, beside what it installs: md5sums, and
    # control with its Depends worked out from the program by
    # dpkg-shlibdeps, which reads debian/control in the folder it runs in.
    sorted_entries(${stage} entries)
    set(files "")
    # Installed-Size in KiB, as dpkg-gencontrol counts: each file's size
    # rounded up to a KiB, and one KiB for each folder, the root too.
    set(size 1)
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY ${stage}/${entry})
            math(EXPR size "${size} + 1")
        else()
            list(APPEND files ${entry})
            file(SIZE ${stage}/${entry} bytes)
            math(EXPR size "${size} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()
    file(MAKE_DIRECTORY ${stage}/DEBIAN)
    run(md5sum ${files} WORKING_DIRECTORY ${stage} OUTPUT_FILE ${stage}/DEBIAN/md5sums)

    # The Debian architecture of the build's programs, which may be another
    # than this machine's (the arm64 build), named by dpkg from the
    # compiler's multiarch folder name.
    set(host_type "")
    if(MULTIARCH)
        set(host_type --host-type ${MULTIARCH})
    endif()
    execute_process(COMMAND ${dpkg_architecture} ${host_type} --query DEB_HOST_ARCH
        OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
    if(failed OR architecture STREQUAL "")
        message(FATAL_ERROR "package: dpkg-architecture does not know ${MULTIARCH}")
    endif()

    set(shlibdeps ${BUILD}/release-shlibdeps)
    file(REMOVE_RECURSE ${shlibdeps})
    file(WRITE ${shlibdeps}/debian/control "Source: ${NAME}\n\nPackage: ${NAME}\nArchitecture: any\n")
    list(TRANSFORM programs PREPEND -e)
    # For another architecture, dpkg-shlibdeps reads the libraries that
    # Debian's own packages of it put in their multiarch folders (libc6:arm64
    # and the rest), whose symbols files give the versions. The cross
    # toolchain's copies, which the build links with, have no such files, and
    # their packages (libc6-arm64-cross, ...) are no Depends for a machine
    # of that architecture: a Depends that names one, or one qualified by an
    # architecture, is refused.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_HOST_ARCH=${architecture}
                            ${dpkg_shlibdeps} -O ${programs}
        WORKING_DIRECTORY ${shlibdeps}
        OUTPUT_VARIABLE substitutions
        RESULT_VARIABLE failed)
    if(failed OR NOT substitutions MATCHES "shlibs:Depends=([^\n]+)")
        message(FATAL_ERROR "package: dpkg-shlibdeps gave no Depends for ${programs}, from "
                            "Debian's own ${architecture} libraries, which ./install-build-deps "
                            "release installs")
    endif()
    set(depends ${CMAKE_MATCH_1})
    if(depends MATCHES ":|-cross")
        message(FATAL_ERROR "package: the Depends would be \"${depends}\", which names the "
                            "cross toolchain's libraries, not Debian's own ${architecture} ones, "
                            "which ./install-build-deps release installs")
    endif()
    file(REMOVE_RECURSE ${shlibdeps})

    # The fields in dpkg-gencontrol's order. Below the summary line, the long
    # description: lines under 80 characters, each after a blank, as
    # Debian's control files want them. The Maintainer is the name alone:
    # the project has no contact address yet (the findings this causes are
    # listed in .ci/check-packages).
    file(WRITE ${stage}/DEBIAN/control "\
Package: ${NAME}
Version: ${VERSION}
Architecture: ${architecture}
Maintainer: rectangle-area developers
Installed-Size: ${size}
Depends: ${depends}
Section: math
Priority: optional
Description: ${SUMMARY}
 rectangle-area asks for a rectangle's width and then its length, each a
 whole number, and prints the rectangle's area. A negative value is refused
 with one line that names it, and a number that cannot be read is reported
 as such. The exit status tells an answer from a failure.
")
    normalise(${stage})

    # The .tar.gz holds what the .deb puts in /usr, under its own folder:
    # entries sorted by name, owned by root, with the release's time given
    # here as well, since a clock that is faked (faketime) fakes the times
    # that tar reads too; gzip without a name or time stamp.
    set(tarball ${BUILD}/${NAME}-${VERSION}-${SYSTEM}.tar.gz)
    run(${tar} -C ${stage} --sort=name --owner=root:0 --group=root:0 --numeric-owner
               --mtime=@${EPOCH} --format=gnu --transform=s,^usr,${NAME}-${VERSION}-${SYSTEM},
               -cf - usr
        COMMAND ${gzip} -9n OUTPUT_FILE ${tarball})

    # The .deb: dpkg-deb gives its entries root as owner, and its ar headers
    # modes of its own.
    set(deb ${BUILD}/${NAME}_${VERSION}_${architecture}.deb)
    run(${dpkg_deb} --root-owner-group -Zgzip -z9 --build ${stage} ${deb})
    set(made ${tarball} ${deb})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Checksums.cmake)
rectangle_area_list_checksums(${BUILD} ${made})
foreach(file IN LISTS made)
    message(STATUS "package: ${file}")
endforeach()
