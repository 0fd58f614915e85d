# The Debian package of the install, made by CPack (scripts/package.sh runs `cpack -G DEB` in a
# Release build): pageloom_VERSION_ARCH.deb with the programs in /usr/lib/pageloom, the commands
# in /usr/bin, the data in /usr/share/pageloom and the desktop's files (entries, MIME package,
# icons, AppStream metadata, manual pages). Installing registers nothing by hand: the desktop
# packages' dpkg triggers update their caches, and no maintainer script touches a user's files.
include(GNUInstallDirs)

# Debian's own files for the package's documentation folder.
set(debian_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pageloom)
set(debian_changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${debian_changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
                   COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/data/debian/changelog >
                           ${debian_changelog}
                   DEPENDS ${CMAKE_SOURCE_DIR}/data/debian/changelog
                   COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog})
install(FILES ${debian_changelog} ${CMAKE_SOURCE_DIR}/data/debian/copyright
        DESTINATION ${debian_doc_dir})

# Folders made by the install are open to read for everyone, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pageloom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "PageLoom maintainers <maintainers@pageloom.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader of Chinese novels kept as plain text (青灯书屋)")
# Lines of at most 79 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "PageLoom shows a Chinese novel kept as plain text (GBK, GB18030, BIG5,
UTF-8 or UTF-16) as an open book with two facing pages, set like a printed
book. It converts between BIG5 and GB by character or by phrase, turns HTML
into text, joins hard-wrapped paragraphs and remembers bookmarks and recent
files. A bookshelf, an online bookstore and a novel editor come with it, and
the reader converts novels and whole libraries on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.pageloom.example)
# The libraries the programs link are found by dpkg-shlibdeps; libopencc1.1 among them also holds
# OpenCC's dictionaries (/usr/share/opencc/*.ocd2), which the conversion by phrase reads. Beside
# them: the page's Song face (or AR PL UMing), libcurl, which the HTTP client loads with dlopen
# at its first request, and Qt's Chinese translations, which the dialogs' buttons use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-arphic-uming, libcurl4, qt6-translations-l10n")
include(CPack)
