# Sourced by the scripts that build: the number of build jobs, VYN_JOBS when it is set (a machine
# shared with other work), else one a core.
build_jobs="${VYN_JOBS:-$(nproc)}"
if [[ ! $build_jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "VYN_JOBS must be a number of build jobs, not '$build_jobs'" >&2
  exit 2
fi
