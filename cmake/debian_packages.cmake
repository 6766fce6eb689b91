# Debian packages, one per install component, so that a machine without a
# display takes the command line without Qt: `cpack` in the build tree
# writes newton3_<version>_<arch>.deb (the window, only when it is built),
# newton3-cli_<version>_<arch>.deb and python3-newton3_<version>_<arch>.deb
# (the Python module, only when it is built).  Their dependencies name the
# libraries the programs link (found by dpkg-shlibdeps) and the fonts the
# window asks for; no package needs another.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Named, or CPack would take a build with one component (no window) for a
# single package named after the project.
get_cmake_property(CPACK_COMPONENTS_ALL COMPONENTS)
set(CPACK_PACKAGE_NAME newton3)
set(CPACK_PACKAGE_VENDOR "newton3")
set(CPACK_PACKAGE_CONTACT "newton3 developers <newton3@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The first line of a description is the package's summary.
set(CPACK_DEBIAN_NEWTON3_PACKAGE_NAME newton3)
set(CPACK_DEBIAN_NEWTON3_DESCRIPTION
    "Newton's method for three nonlinear equations, in a window
A desktop window, with a Polish interface, that solves one fixed system of
three nonlinear equations in x1, x2, x3 with parameters a, b, c by Newton's
method, in x87 80-bit extended precision: it lists the iterations and the
solution, the same digits every time, or the arithmetic fault that stopped
the run; and newton3-map, a window that maps which root Newton's method
reaches from each start point of a plane, to zoom into and trace paths on.
The command line is in the package newton3-cli.")
# "Arial" is Liberation Sans; the window's own face comes with fonts-wine,
# and Qt's own texts (the map's file dialog) in Polish with the translations.
set(CPACK_DEBIAN_NEWTON3_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_NEWTON3_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n")

set(CPACK_DEBIAN_NEWTON3-CLI_PACKAGE_NAME newton3-cli)
set(CPACK_DEBIAN_NEWTON3-CLI_DESCRIPTION
    "Newton's method for three nonlinear equations, from the command line
The command-line front end of newton3, without Qt: it solves one fixed system
of three nonlinear equations in x1, x2, x3 with parameters a, b, c by
Newton's method in x87 80-bit extended precision, once or one line of input
at a time on several threads, converts numbers as the window reads and
writes them, and maps which root each start point of a grid leads to (basin
maps as PNG and TSV).")
# Up to 0.1 the package newton3 held /usr/bin/newton3-cli as well.
set(CPACK_DEBIAN_NEWTON3-CLI_PACKAGE_REPLACES "newton3 (<< 0.2)")
set(CPACK_DEBIAN_NEWTON3-CLI_PACKAGE_BREAKS "newton3 (<< 0.2)")

if(NEWTON3_PYTHON)
  math(EXPR next_python_minor "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON3-NEWTON3_PACKAGE_NAME python3-newton3)
  set(CPACK_DEBIAN_PYTHON3-NEWTON3_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON3-NEWTON3_DESCRIPTION
      "Newton's method for three nonlinear equations, as a Python 3 module
The Python module newton3: it solves one fixed system of three nonlinear
equations in x1, x2, x3 with parameters a, b, c by Newton's method in x87
80-bit extended precision, with every value handed over exactly as numpy's
longdouble; proves roots in ball arithmetic; and maps which root each start
point of a grid leads to, as numpy arrays and as PNG and TSV files.  The
results are those of newton3-cli, bit for bit.")
  # The module's interpreter: its ABI is in the module's file name.
  set(CPACK_DEBIAN_PYTHON3-NEWTON3_PACKAGE_DEPENDS
      "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}), python3 (<< ${Python3_VERSION_MAJOR}.${next_python_minor}), python3-numpy")
endif()

include(CPack)
