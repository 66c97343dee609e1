/*
 * Rearranges an int array in place with at most one swap per position.
 */
#include <stdio.h>
#define N 8

void fun(int a[], int n)
{
    int i, j, k, t;
    for (i = 0; i < n - 1; i++)
    {
        /* k holds an index, not a value, so elements move only after the scan has finished. */
        k = i;
/**********found**********/
        for (j = i + 1; j < n - 1; j++)
/**********found**********/
            if (a[j] < a[k])
                k = j;
        /* No swap is needed when position i itself was picked. */
        if (k != i)
        {
            t = a[i];
            a[i] = a[k];
            a[k] = t;
        }
    }
}

int main(void)
{
    int a[N] = {27, 81, 5, 46, 93, 12, 68, 39};
    int i;
    fun(a, N);
    for (i = 0; i < N; i++)
        printf("%d ", a[i]);
    printf("\n");
    return 0;
}
