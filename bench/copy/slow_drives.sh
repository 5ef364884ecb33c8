# Sourced by the copy benchmarks: four USB sticks made of loop-mounted ext4 images under
# $work, throttled with cgroup v1 blkio. Needs root. Fills the arrays drives (mount points)
# and devices; remove_slow_drives undoes all of it, also for drives half made.
drives=()
devices=()

# make_slow_drives SIZE_MIB WRITE_BYTES_PER_S READ_BYTES_PER_S DIRTY_BYTES: 0 for the read
# rate leaves reads free; a dirty limit above 0 caps each drive's unwritten pages, as a copy
# far larger than memory meets on real sticks.
make_slow_drives() {
    local size="$1" write="$2" read="$3" dirty="$4"
    for i in 1 2 3 4; do
        truncate -s "${size}M" "$work/drive.$i.img"
        mkfs.ext4 -q "$work/drive.$i.img"
        device=$(losetup -f --show "$work/drive.$i.img")
        devices+=("$device")
        numbers=$(cat "/sys/block/$(basename "$device")/dev")
        echo "$numbers $write" > /sys/fs/cgroup/blkio/blkio.throttle.write_bps_device
        if [ "$read" -gt 0 ]; then
            echo "$numbers $read" > /sys/fs/cgroup/blkio/blkio.throttle.read_bps_device
        fi
        if [ "$dirty" -gt 0 ]; then
            echo 1 > "/sys/class/bdi/$numbers/strict_limit"
            echo "$dirty" > "/sys/class/bdi/$numbers/max_bytes"
        fi
        mkdir -p "$work/drive$i"
        mount "$device" "$work/drive$i"
        drives+=("$work/drive$i")
    done
}

remove_slow_drives() {
    for drive in "${drives[@]}"; do
        umount "$drive" 2> /dev/null || true
    done
    for device in "${devices[@]}"; do
        numbers=$(cat "/sys/block/$(basename "$device")/dev")
        echo "$numbers 0" > /sys/fs/cgroup/blkio/blkio.throttle.write_bps_device 2> /dev/null || true
        echo "$numbers 0" > /sys/fs/cgroup/blkio/blkio.throttle.read_bps_device 2> /dev/null || true
        losetup -d "$device" 2> /dev/null || true
    done
}
