/*
 * Bubble-sorts an int array in place; each pass settles the largest remaining value at the end, so
 * the inner range shrinks by one and j + 1 stays below n.
 */
#include <stdio.h>
#define N 10

void fun(int a[], int n)
{
    int i, j, t;
/**********found**********/
    for (i = 0; i < n - 1; i++)
        for (j = 0; j < n - 1 - i; j++)
/**********found**********/
            if (a[j] > a[j + 1])
            {
                t = a[j];
                a[j] = a[j + 1];
/**********found**********/
                a[j + 1] = t;
            }
}

int main(void)
{
    int a[N] = {38, 7, 61, 24, 95, 13, 50, 7, 82, 46};
    int i;
    fun(a, N);
    for (i = 0; i < N; i++)
        printf("%d ", a[i]);
    printf("\n");
    return 0;
}
