# The Debian package of what the install rules install, built by CPack in the build folder
# (cpack -G DEB gives lumo_VERSION_ARCH.deb). Its dependencies are those of the shared
# libraries the programs link (dpkg-shlibdeps), with the Qt platform plugins, which the
# workbench loads at run time rather than links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Lumo team <lumo-team@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ray tracer for scenes of analytic primitives")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumo traces scenes of spheres, planes, elliptic tubes and general
quadrics lit by point lights, with boolean links, layered procedural
textures and colour tables, transparency and mirror reflection, into TGA
or PNG pictures.
.
The package holds lumo, the command-line tracer; lumowin, the workbench
with wireframe editors, parameter dialogs and preview tracer windows;
lumo-mpi, the command-line tracer spread over the ranks of an MPI job;
and lumo-scene, which converts scene files between their binary and text
(YAML or JSON) forms. Every program and thread count computes the same
pictures, byte for byte.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lumo.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# mpirun starts lumo-mpi on many ranks; the workbench draws its texts in DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openmpi-bin, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Folders as Debian wants them whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
